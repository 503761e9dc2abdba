/*
 * Checks how a language is chosen, how texts are looked up, and how bad tables are reported. Each
 * language is one JSON file named after it, and Load picks among those in a folder by the setting,
 * then the locale variables, then English. Get reads from the chosen table, and SetLanguage
 * switches it and notifies listeners. Most tests use small tables in a temporary folder and their
 * own environment; the last one reads the shipped tables.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Localization.h"
#include "tests/engine/platform/TempFolder.h"

namespace engine {
namespace {

using Env = std::map<std::string, std::string>;

// Holds a reference, not a copy, so the map must outlive the lookup; a temporary map must not be
// stored this way. The callers pass a case's map or the constant below, which both live long
// enough.
Localization::EnvLookup LookupIn(const Env& env) {
  return [&env](const char* name) -> const char* {
    auto it = env.find(name);
    return it == env.end() ? nullptr : it->second.c_str();
  };
}

// An empty environment keeps the locale of the machine running the tests from deciding the
// language.
const Env kNoLocale;

// A small fixture: three languages, one key missing in German.
struct Tables : test::TempFolder {
  Tables() {
    Write("en.json", R"({"Low": "Low", "getLvl": "reached level"})");
    Write("ru.json", R"({"Low": "Низкое", "getLvl": "достиг уровня"})");
    Write("de.json", R"({"Low": "Niedrig"})");
    // Only the .json files count as languages, so this one must not appear in the list.
    Write("README.md", "not a table");
  }
};

TEST(Localization, LanguageFollowsTheSettingThenTheLocaleThenEnglish) {
  Tables tables;
  // Each case falls through until a language with a table turns up. The setting "xx" has no table,
  // so LANG=ru_RU.UTF-8 decides and gives "ru". An empty LC_ALL counts as unset, so
  // LC_MESSAGES=de_AT@euro is next, and without territory and modifier it reads "de"; LANG is not
  // reached. "C", "POSIX" and the untranslated French end at English, and upper case "RU" still
  // finds "ru".
  struct Case {
    std::string setting;
    Env env;
    std::string expected;
  } cases[] = {
      {"ru", {{"LANG", "de_DE.UTF-8"}}, "ru"},
      {"", {{"LANG", "de_DE.UTF-8"}}, "de"},
      {"xx", {{"LANG", "ru_RU.UTF-8"}}, "ru"},
      {"../en", {}, "en"},
      {"", {{"LC_ALL", "ru_RU.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "ru"},
      {"", {{"LC_ALL", ""}, {"LC_MESSAGES", "de_AT@euro"}, {"LANG", "ru_RU"}}, "de"},
      {"", {{"LANG", "C"}}, "en"},
      {"", {{"LANG", "POSIX"}}, "en"},
      {"", {{"LANG", "fr_FR.UTF-8"}}, "en"},
      {"", {{"LANG", "RU"}}, "ru"},
      {"", {}, "en"},
  };
  for (const auto& c : cases) {
    Localization l10n;
    l10n.Load(tables.Path(), c.setting, LookupIn(c.env));
    EXPECT_EQ(l10n.Language(), c.expected) << "setting \"" << c.setting << "\"";
  }
  Localization l10n;
  l10n.Load(tables.Path(), "", LookupIn(kNoLocale));
  EXPECT_EQ(l10n.Languages(), (std::vector<std::string>{"de", "en", "ru"}));
}

TEST(Localization, WithoutEnglishTheFirstTableIsUsed) {
  test::TempFolder folder;
  folder.Write("zh.json", R"({"k": "v"})");
  folder.Write("ru.json", R"({"k": "в"})");
  Localization l10n;
  l10n.Load(folder.Path(), "", LookupIn(kNoLocale));
  // The zh table was written first, so "ru" shows that first means first by name, not by creation.
  EXPECT_EQ(l10n.Language(), "ru");
}

TEST(Localization, MissingKeyReadsAsTheKeyAndIsLoggedOncePerKeyAndLanguage) {
  Tables tables;
  Localization l10n;
  l10n.Load(tables.Path(), "de", LookupIn(kNoLocale));
  Log::Capture log;
  EXPECT_EQ(l10n.Get("Low"), "Niedrig");
  EXPECT_EQ(l10n.Get("getLvl"), "getLvl");
  EXPECT_EQ(l10n.Get("getLvl"), "getLvl");
  EXPECT_EQ(l10n.Get("female1"), "female1");
  // Three lookups fail but only two lines appear: "getLvl" once despite being asked for twice, and
  // "female1" once.
  EXPECT_EQ(log.Lines().size(), 2u);
  EXPECT_TRUE(log.Contains("\"getLvl\""));
  EXPECT_TRUE(log.Contains("\"de\""));

  l10n.SetLanguage("en");
  EXPECT_EQ(l10n.Get("getLvl"), "reached level");
  l10n.SetLanguage("de");
  l10n.Get("getLvl");
  // Leaving a language and coming back starts the record afresh, so the same gap is logged a
  // second time: one line before the switch, one after.
  EXPECT_EQ(log.Count("\"getLvl\""), 2u);
}

TEST(Localization, ChangingTheLanguageNotifiesOnceAndBadChoicesChangeNothing) {
  Tables tables;
  Localization l10n;
  l10n.Load(tables.Path(), "en", LookupIn(kNoLocale));
  int changes = 0;
  l10n.LanguageChanged.Add([&] { ++changes; });

  l10n.SetLanguage("ru");
  EXPECT_EQ(l10n.Get("Low"), "Низкое");
  // Choosing the language already in use is not a change, so the count stays at one. The initial
  // Load is not counted either, since the listener was added after it.
  l10n.SetLanguage("ru");
  EXPECT_EQ(changes, 1);

  EXPECT_THROW(l10n.SetLanguage("fr"), std::invalid_argument);
  // The table is damaged after Load, yet the switch notices, because the file is read when the
  // language is chosen. The new table has to prove valid before the old one is given up. An
  // unknown language raises a different exception from a broken table.
  tables.Write("de.json", R"({"Low": 3})");
  EXPECT_THROW(l10n.SetLanguage("de"), LocalizationError);
  EXPECT_EQ(l10n.Language(), "ru");
  EXPECT_EQ(l10n.Get("Low"), "Низкое");
  EXPECT_EQ(changes, 1);
}

TEST(Localization, MalformedTablesAreNamedInTheErrorAndLeaveTheServiceAsItWas) {
  struct Case {
    std::string content, mentions;
  } cases[] = {
      {R"({"Low": "Low",)", "not JSON"},
      {R"(["Low"])", "not a JSON object"},
      {R"({"Low": "Low", "count": 3})", "key \"count\""},
      {R"({"Low": null})", "key \"Low\""},
  };
  Tables good;
  for (const auto& c : cases) {
    Localization l10n;
    // A good load comes first so there is a working state to preserve; the failed second load must
    // leave both the language and its texts in place.
    l10n.Load(good.Path(), "ru", LookupIn(kNoLocale));
    test::TempFolder bad;
    bad.Write("en.json", c.content);
    try {
      l10n.Load(bad.Path(), "en", LookupIn(kNoLocale));
      ADD_FAILURE() << c.content << " was accepted";
    } catch (const LocalizationError& e) {
      EXPECT_NE(std::string(e.what()).find("en.json"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
    }
    EXPECT_EQ(l10n.Language(), "ru");
    EXPECT_EQ(l10n.Get("Low"), "Низкое");
  }
  test::TempFolder empty;
  Localization l10n;
  // A folder without any table and a folder that does not exist fail in the same way.
  EXPECT_THROW(l10n.Load(empty.Path()), LocalizationError);
  EXPECT_THROW(l10n.Load(empty / "missing"), LocalizationError);
}

// Every shipped language must carry the English keys, or players see raw keys.
TEST(Localization, ShippedTablesLoadAndCarryTheSameKeys) {
  Localization english;
  english.Load(Localization::DefaultFolder(), "en", LookupIn(kNoLocale));
  ASSERT_EQ(english.Language(), "en");
  // With English alone the loop below would only compare it with itself.
  ASSERT_GE(english.Languages().size(), 2u);
  // Reads the file directly, since the service offers no list of keys here. nlohmann::json keeps
  // object keys sorted, so two tables compare equal whatever order their files list the keys in.
  auto keysOf = [](const std::string& language) {
    nlohmann::json table = nlohmann::json::parse(std::ifstream(Localization::DefaultFolder() / (language + ".json")));
    std::vector<std::string> keys;
    for (const auto& [key, value] : table.items()) keys.push_back(key);
    return keys;
  };
  for (const std::string& language : english.Languages()) {
    Localization other;
    other.Load(Localization::DefaultFolder(), language, LookupIn(kNoLocale));
    EXPECT_EQ(keysOf(language), keysOf("en")) << language;
  }
  EXPECT_EQ(english.Get("Medium"), "Medium");
}

}  // namespace
}  // namespace engine
