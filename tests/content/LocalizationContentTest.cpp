// The shipped localization tables against everything that asks them for a text: the code (found by scanning
// the sources for the ways a key reaches a lookup), the scene and catalogue files, and keys the game builds
// from its data. A key the table lacks is drawn on screen as the raw key, so each one is a visible fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/DataAssets.h"
#include "engine/platform/Localization.h"
#include "engine/platform/QualitySettings.h"
#include "family/FamilyController.h"
#include "family/FamilyInfoController.h"
#include "game/tutorial/Tutorial.h"
#include "menu/settings/SoundSettings.h"
#include "progression/home/ImprovementController.h"

namespace Quorvane {
namespace {

namespace fs = std::filesystem;
using Table = std::map<std::string, std::string>;

// A key and where it was found, for the failure message.
struct KeyUse {
  std::string key;
  std::string where;
};
using KeyUses = std::vector<KeyUse>;

const fs::path kSourceDir = QUORVANE_SOURCE_DIR;

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::map<std::string, Table> LoadTables() {
  std::map<std::string, Table> tables;
  for (const auto& entry : fs::directory_iterator(engine::Localization::DefaultFolder())) {
    if (entry.path().extension() != ".json") continue;
    Table& table = tables[entry.path().stem().string()];
    const nlohmann::json texts = nlohmann::json::parse(ReadFile(entry.path()));
    for (const auto& [key, value] : texts.items()) table[key] = value.get<std::string>();
  }
  return tables;
}

// ---- Scanning C++ sources -------------------------------------------------------------------------------

// The text with comments replaced by spaces, so keys quoted in comments are not taken for uses.
std::string WithoutComments(const std::string& text) {
  std::string out = text;
  for (size_t i = 0; i < out.size(); ++i) {
    if (out[i] == '"' || out[i] == '\'') {
      const char quote = out[i];
      for (++i; i < out.size() && out[i] != quote; ++i)
        if (out[i] == '\\') ++i;
    } else if (out.compare(i, 2, "//") == 0) {
      for (; i < out.size() && out[i] != '\n'; ++i) out[i] = ' ';
    } else if (out.compare(i, 2, "/*") == 0) {
      const size_t end = out.find("*/", i + 2);
      const size_t stop = end == std::string::npos ? out.size() : end + 2;
      for (; i < stop; ++i)
        if (out[i] != '\n') out[i] = ' ';
      --i;
    }
  }
  return out;
}

// Index just past the bracket that closes the one at `open`, skipping string and character literals.
size_t PastClosing(const std::string& text, size_t open) {
  int depth = 0;
  for (size_t i = open; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"' || c == '\'') {
      for (++i; i < text.size() && text[i] != c; ++i)
        if (text[i] == '\\') ++i;
    } else if (c == '(' || c == '{' || c == '[') {
      ++depth;
    } else if (c == ')' || c == '}' || c == ']') {
      if (--depth == 0) return i + 1;
    }
  }
  return text.size();
}

std::string Trimmed(std::string_view s) {
  const size_t first = s.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return std::string(s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1));
}

// The top-level, comma-separated parts between the bracket at `open` and its partner.
std::vector<std::string> Arguments(const std::string& text, size_t open) {
  const size_t close = PastClosing(text, open) - 1;
  std::vector<std::string> parts;
  size_t start = open + 1;
  for (size_t i = start; i < close; ++i) {
    const char c = text[i];
    if (c == '"' || c == '\'' || c == '(' || c == '{' || c == '[') {
      i = c == '"' || c == '\'' ? [&] {
        size_t j = i + 1;
        for (; j < close && text[j] != c; ++j)
          if (text[j] == '\\') ++j;
        return j;
      }()
                                : PastClosing(text, i) - 1;
    } else if (c == ',') {
      parts.push_back(Trimmed(std::string_view(text).substr(start, i - start)));
      start = i + 1;
    }
  }
  const std::string last = Trimmed(std::string_view(text).substr(start, close - start));
  if (!last.empty() || !parts.empty()) parts.push_back(last);
  return parts;
}

// The contents of a plain string literal argument such as "menuPlay".
std::optional<std::string> LiteralArgument(const std::string& argument) {
  static const std::regex literal(R"re(^"([^"\\]*)"$)re");
  std::smatch m;
  if (std::regex_match(argument, m, literal)) return m[1].str();
  return std::nullopt;
}

// The parameter's name: the last identifier before any default value.
std::string ParameterName(const std::string& parameter) {
  static const std::regex name(R"re((\w+)\s*(?:=.*)?$)re");
  std::smatch m;
  return std::regex_search(parameter, m, name) ? m[1].str() : std::string();
}

bool IsKeyParameterName(const std::string& name) {
  return name == "key" || (name.size() > 3 && name.compare(name.size() - 3, 3, "Key") == 0);
}

// A function that passes one of its parameters on to a text lookup, so a literal in that position of a call
// is a key: `L(key)`, `Text(key)`, `ButtonAt(name, parent, at, size, key, fontSize)`.
struct LookupHelper {
  std::string name;
  size_t parameterCount;
  size_t keyIndex;
};

// The argument in the helper's key position of the call opening at `open`, when the call fits the helper.
std::optional<std::string> KeyArgument(const std::string& text, size_t open, const LookupHelper& helper) {
  const std::vector<std::string> args = Arguments(text, open);
  if (args.size() <= helper.keyIndex || args.size() > helper.parameterCount) return std::nullopt;
  return args[helper.keyIndex];
}

struct SourceFile {
  std::string path;  // relative to the source folder
  std::string text;  // comments blanked
};

struct FunctionDefinition {
  std::string name;
  std::vector<std::string> parameters;
  std::string body;
};

std::vector<FunctionDefinition> FunctionDefinitions(const std::string& text) {
  static const std::regex head(R"re(\b(\w+)\s*\(([^()]*)\)\s*(?:const\s*)?(?:noexcept\s*)?\{)re");
  static const std::set<std::string> notFunctions = {"if", "for", "while", "switch", "catch", "return"};
  std::vector<FunctionDefinition> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), head); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    if (notFunctions.count(m[1].str())) continue;
    const size_t open = static_cast<size_t>(m.position(2)) - 1;
    FunctionDefinition f{m[1].str(), Arguments(text, open), {}};
    const size_t bodyOpen = static_cast<size_t>(m.position(0) + m.length(0)) - 1;
    f.body = text.substr(bodyOpen, PastClosing(text, bodyOpen) - bodyOpen);
    found.push_back(std::move(f));
  }
  return found;
}

// Positions of the opening brackets of unqualified calls to `name` in `text` (not obj.name(, not X::name().
std::vector<size_t> CallsOf(const std::string& text, const std::string& name) {
  const std::regex call("(^|[^\\w:.>])" + name + "\\s*\\(");
  std::vector<size_t> opens;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator(); ++it)
    opens.push_back(static_cast<size_t>(it->position(0) + it->length(0)) - 1);
  return opens;
}

bool ServicePassesOn(const std::string& body, const std::string& parameter) {
  return std::regex_search(body, std::regex("\\.Get\\(\\s*" + parameter + "\\s*\\)"));
}

// Helpers are found from their bodies: a parameter named key (or ...Key) handed to the localization service's
// Get, or to another helper. Repeats until no new helper turns up.
std::vector<LookupHelper> FindLookupHelpers(const std::vector<SourceFile>& files) {
  std::vector<std::pair<FunctionDefinition, bool>> candidates;  // bool: uses the localization service
  for (const SourceFile& file : files)
    for (FunctionDefinition& f : FunctionDefinitions(file.text)) {
      const bool service = f.body.find("Localization") != std::string::npos;
      candidates.emplace_back(std::move(f), service);
    }
  std::vector<LookupHelper> helpers;
  std::set<std::pair<std::string, size_t>> known;
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& [f, service] : candidates)
      for (size_t i = 0; i < f.parameters.size(); ++i) {
        const std::string parameter = ParameterName(f.parameters[i]);
        if (!IsKeyParameterName(parameter) || known.count({f.name, i})) continue;
        bool forwards = service && ServicePassesOn(f.body, parameter);
        for (const LookupHelper& h : helpers)
          for (size_t open : forwards ? std::vector<size_t>{} : CallsOf(f.body, h.name))
            if (KeyArgument(f.body, open, h) == parameter) forwards = true;
        if (!forwards) continue;
        helpers.push_back({f.name, f.parameters.size(), i});
        known.insert({f.name, i});
        grew = true;
      }
  }
  return helpers;
}

void AddMatches(const SourceFile& file, const std::string& pattern, KeyUses& uses) {
  const std::regex re(pattern);
  for (auto it = std::sregex_iterator(file.text.begin(), file.text.end(), re); it != std::sregex_iterator(); ++it)
    uses.push_back({(*it)[1].str(), file.path});
}

// Every literal key of the given sources: arguments of lookups and helpers, key variables and key arrays.
// Keys built with a number ("tutorialStep" + n) are returned as their prefix in `numberedPrefixes`.
KeyUses ScanForKeys(const std::vector<SourceFile>& files, std::set<std::string>& numberedPrefixes) {
  KeyUses uses;
  const std::vector<LookupHelper> helpers = FindLookupHelpers(files);
  for (const SourceFile& file : files) {
    const std::string& text = file.text;
    bool looksUp = text.find("engine/platform/Localization.h") != std::string::npos;
    for (const LookupHelper& h : helpers)
      for (size_t open : CallsOf(text, h.name))
        if (auto argument = KeyArgument(text, open, h)) {
          looksUp = true;
          if (auto key = LiteralArgument(*argument)) uses.push_back({*key, file.path});
        }
    AddMatches(file, R"re(\b(?:key|\w*[Ll]ocalization\w*)\s*=\s*"([^"\\]+)"(?!\s*\+))re", uses);
    static const std::regex numbered(R"re((?:=|\(|return)\s*"([a-z]\w*)"\s*\+\s*std::to_string\()re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), numbered); it != std::sregex_iterator(); ++it)
      numberedPrefixes.insert((*it)[1].str());
    if (!looksUp) continue;  // arrays and tables of texts only count where texts are looked up
    AddMatches(file, R"re(\.Get\(\s*"([^"\\]+)"\s*\))re", uses);
    // Tables of labels: {"familyAttack", "AddAttack", ...} - a key, then the widget's object name.
    AddMatches(file, R"re(\{\s*"([a-z][A-Za-z0-9]*)"\s*,\s*"[A-Z]\w*"\s*,)re", uses);
    static const std::regex keyArray(R"re(\b\w*Keys\s*\[[^\]]*\]\s*=\s*\{([^}]*)\})re");
    static const std::regex literal(R"re("([^"\\]+)")re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), keyArray); it != std::sregex_iterator(); ++it) {
      const std::string items = (*it)[1].str();
      for (auto l = std::sregex_iterator(items.begin(), items.end(), literal); l != std::sregex_iterator(); ++l)
        uses.push_back({(*l)[1].str(), file.path});
    }
  }
  return uses;
}

std::vector<SourceFile> GameSources() {
  std::vector<SourceFile> files;
  for (const char* folder :
       {"game", "data", "progression", "family", "world", "quests", "menu", "publisher", "utils", "engine"}) {
    for (const auto& entry : fs::recursive_directory_iterator(kSourceDir / folder)) {
      const std::string extension = entry.path().extension().string();
      if (extension != ".cpp" && extension != ".h") continue;
      files.push_back({fs::relative(entry.path(), kSourceDir).string(), WithoutComments(ReadFile(entry.path()))});
    }
  }
  return files;
}

// How many keys each numbered family of the code has ("female" -> female1..female20).
const std::map<std::string, int>& NumberedKeyCounts() {
  static const std::map<std::string, int> counts = {
      {"female", Family::FamilyController::kNameCount},
      {"male", Family::FamilyController::kNameCount},
      {"feedMessage", Family::FamilyInfoController::kFeedMessageCount},
      {"tutorialStep", Game::Tutorial::kStepCount},
      {"tutorialCaption", Game::Tutorial::kStepCount},
  };
  return counts;
}

// ---- Content files --------------------------------------------------------------------------------------

// Scene texts drawn as written, not looked up.
bool DrawnAsWritten(const std::string& file, const std::string& path, const std::string& text) {
  if (file == "menu.json" && path == "/mainWindow/title/text") return true;  // the game's name
  // Symbols on buttons such as "X", "II", "<".
  return text.size() <= 2 && std::none_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

void CollectSceneKeys(const nlohmann::json& node, const std::string& file, const std::string& path, KeyUses& uses) {
  if (node.is_array()) {
    for (size_t i = 0; i < node.size(); ++i)
      CollectSceneKeys(node[i], file, path + "[" + std::to_string(i) + "]", uses);
    return;
  }
  if (!node.is_object()) return;
  for (const auto& [field, value] : node.items()) {
    const std::string at = path + "/" + field;
    static const std::set<std::string> keyFields = {"text", "title", "description", "improvement"};
    if (value.is_string() && keyFields.count(field)) {
      const std::string text = value.get<std::string>();
      if (!DrawnAsWritten(file, at, text)) uses.push_back({text, "content/scenes/" + file + " " + at});
    } else {
      CollectSceneKeys(value, file, at, uses);
    }
  }
}

KeyUses SceneKeys() {
  KeyUses uses;
  for (const auto& entry : fs::directory_iterator(kSourceDir / "content" / "scenes"))
    if (entry.path().extension() == ".json")
      CollectSceneKeys(nlohmann::json::parse(ReadFile(entry.path())), entry.path().filename().string(), "", uses);
  return uses;
}

void Need(KeyUses& uses, const std::string& key, const std::string& where) {
  uses.push_back({key, where});  // an empty key is reported as missing too
}

KeyUses CatalogueKeys(const Data::DataAssets& data) {
  KeyUses uses;
  const auto& upgrades = data.upgradeData;
  for (int i = 0; i < upgrades.Count(); ++i) {
    const std::string where = "upgrades.json entry " + std::to_string(i);
    Need(uses, upgrades[i].name, where + " name");
    Need(uses, upgrades[i].description, where + " description");
  }
  const auto& achievements = data.achievementData.achievements;
  for (size_t i = 0; i < achievements.size(); ++i) {
    const std::string where = "achievements.json entry " + std::to_string(i);
    Need(uses, achievements[i]->achievementName, where + " achievementName");
    Need(uses, achievements[i]->description, where + " description");
  }
  const auto& improvements = data.homeData.improvements;
  for (size_t i = 0; i < improvements.size(); ++i) {
    const std::string where = "home.json entry " + std::to_string(i);
    Need(uses, improvements[i].name, where + " name");
    Need(uses, Data::Home::ImprovementTypeKey(improvements[i].type), where + " type");
  }
  using Data::Levels::LevelKind;
  const auto& levels = data.levelData.levels;
  for (size_t i = 0; i < levels.size(); ++i) {
    const Data::Levels::Level& l = *levels[i];
    const std::string where = "levels.json entry " + std::to_string(i);
    if (l.kind == LevelKind::Tutorial) continue;  // the tutorial level has no offer
    Need(uses, l.description, where + " description");
    if (l.kind == LevelKind::CollectItems) Need(uses, l.itemLocalizationName, where + " itemLocalizationName");
    if (l.kind == LevelKind::Kill) Need(uses, l.specialNameLocalizationName, where + " specialNameLocalizationName");
    if (l.kind == LevelKind::Race || l.kind == LevelKind::ReachPoint)
      Need(uses, l.shortDescriptionLocalizationKey, where + " shortDescriptionLocalizationKey");
    if (l.kind == LevelKind::Race) Need(uses, l.loseMessage, where + " loseMessage");
  }
  return uses;
}

// Keys the code makes from enumerations and settings rather than from literals.
KeyUses DerivedKeys() {
  KeyUses uses;
  for (const std::string& name : engine::QualitySettings::Shared().Names()) uses.push_back({name, "quality level"});
  using Menu::Settings::SoundSettings;
  for (auto state : {SoundSettings::SoundState::On, SoundSettings::SoundState::Off})
    uses.push_back({SoundSettings::NameOf(state), "sound setting"});
  for (auto type : {Data::Home::HomeData::ImprovementType::Speed, Data::Home::HomeData::ImprovementType::Attack,
                    Data::Home::HomeData::ImprovementType::Swim, Data::Home::HomeData::ImprovementType::Energy,
                    Data::Home::HomeData::ImprovementType::Life})
    uses.push_back({Data::Home::ImprovementTypeKey(type), "improvement kind"});
  return uses;
}

void ExpectEveryKeyInEveryTable(const KeyUses& uses, const std::map<std::string, Table>& tables) {
  ASSERT_FALSE(tables.empty());
  for (const auto& [language, table] : tables)
    for (const KeyUse& use : uses)
      EXPECT_TRUE(table.count(use.key)) << language << ".json has no text for \"" << use.key << "\" (" << use.where
                                        << ")";
}

// A character of the CJK Unified Ideographs (U+4E00 to U+9FFF), read from the UTF-8 bytes: lead byte E4 to E9
// (E4 from its second byte B8 on).
bool HasHanCharacter(const std::string& text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    const auto lead = static_cast<unsigned char>(text[i]), next = static_cast<unsigned char>(text[i + 1]);
    if ((lead == 0xE4 && next >= 0xB8) || (lead >= 0xE5 && lead <= 0xE9)) return true;
  }
  return false;
}

// ---- Tests ----------------------------------------------------------------------------------------------

// Each way the sources hand a key to the tables, in a small made-up file; a scanner that misses one of them
// would let a new key of that shape through unnoticed.
TEST(LocalizationContent, ScannerFindsKeysInEveryWayCodeUsesThem) {
  const std::string source = WithoutComments(R"cpp(
#include "engine/platform/Localization.h"
    std::string L(const std::string& key) {
      return engine::Localization::Shared().Get(key);
    }
    Button* ButtonAt(const std::string& name, Transform* parent, Vector2 at, const std::string& key, int size = 22) {
      return Ui::Button(name, parent, at, L(key), size);
    }
    Row MakeRow(const std::string& name, const std::string& titleKey) {
      Label("Title", ButtonAt(name, p, {0, 1}, titleKey));
    }
    void Build() {
      title->SetText(L("directKey"));
      ButtonAt("Feed", r, {425, 22}, "helperKey", 18);
      ButtonAt("Feed", r, {425, 22}, "defaultedKey");
      MakeRow("Row", "nestedHelperKey");
      Ui::Text("ObjectName", parent, {0, 0});  // not a lookup
      message->Write(texts.Get("serviceKey"));
      step.localizationMessage = "fieldKey";
      key = "variableKey";
      const char* const kShapeKeys[2] = {"arrayKey1", "arrayKey2"};
    }
    skills[] = {{"tableKey", "AddAttack", -40, &a}};
    step.localizationMessage = "caption" + std::to_string(number);
    // L("commentedKey")
    }
  )cpp");
  std::set<std::string> prefixes;
  std::set<std::string> found;
  // Keyboard keys, in a file that looks nothing up.
  const std::string input = R"cpp(constexpr EditKeys kAddKeys[] = {{"A", "N", ADType::First}};)cpp";
  for (const KeyUse& use : ScanForKeys({{"fixture.cpp", source}, {"input.cpp", input}}, prefixes))
    found.insert(use.key);
  const std::set<std::string> expected = {"directKey", "helperKey",   "defaultedKey", "nestedHelperKey", "serviceKey",
                                          "fieldKey",  "variableKey", "arrayKey1",    "arrayKey2",       "tableKey"};
  EXPECT_EQ(found, expected);
  EXPECT_EQ(prefixes, std::set<std::string>{"caption"});
}

TEST(LocalizationContent, TablesHoldTheSameKeysAndRealTexts) {
  const std::map<std::string, Table> tables = LoadTables();
  ASSERT_TRUE(tables.count(engine::Localization::kFallbackLanguage));
  const Table& english = tables.at(engine::Localization::kFallbackLanguage);
  // Names of services and of the game read the same in every language.
  const std::set<std::string> sameEverywhere = {"Facebook", "Twitter", "VK", "MenuShareTitle"};
  static const std::regex placeholder(
      R"re(\b(todo|tbd|fixme|xxx|lorem|ipsum|placeholder|new text)\b|\?\?|%s|%d|\{\d*\})re", std::regex::icase);
  static const std::regex codeLikeKey(R"re([a-z][A-Z]|[A-Za-z]\d)re");
  static const std::regex latinLetter("[A-Za-z]");
  // What the game fills in ("{control}") and the names of keys and buttons ("F", "X") read the same in
  // every language.
  static const std::regex filledOrKeyName(R"re(\{[a-z]+\}|\b[A-Z]\b)re");
  for (const auto& [language, table] : tables) {
    for (const auto& [key, text] : english)
      EXPECT_TRUE(table.count(key)) << language << ".json lacks \"" << key << "\"";
    for (const auto& [key, text] : table) {
      EXPECT_TRUE(english.count(key)) << language << ".json has \"" << key << "\", which en.json lacks";
      EXPECT_NE(Trimmed(text), "") << language << ".json: \"" << key << "\" is empty";
      EXPECT_FALSE(std::regex_search(text, placeholder))
          << language << ".json: \"" << key << "\" holds placeholder text: " << text;
      if (std::regex_search(key, codeLikeKey)) {
        EXPECT_NE(text, key) << language << ".json: \"" << key << "\" shows its own key";
      }
      if (language == engine::Localization::kFallbackLanguage || sameEverywhere.count(key)) continue;
      EXPECT_NE(text, english.at(key)) << language << ".json: \"" << key << "\" is still the English text";
      if (language == "ru") {
        EXPECT_FALSE(std::regex_search(std::regex_replace(text, filledOrKeyName, ""), latinLetter))
            << "ru.json: \"" << key << "\" has Latin text: " << text;
      }
      if (language == "zh") {
        EXPECT_TRUE(HasHanCharacter(text)) << "zh.json: \"" << key << "\" has no Chinese character: " << text;
      }
    }
  }
  // The language choice lists each table by the name it gives itself: one name each, none the same.
  std::set<std::string> names;
  for (const auto& [language, table] : tables) {
    auto name = table.find(engine::Localization::kLanguageNameLocalizationKey);
    ASSERT_NE(name, table.end()) << language << ".json does not name its language";
    EXPECT_TRUE(names.insert(name->second).second) << language << ".json takes the name of another language";
  }
}

TEST(LocalizationContent, EveryKeyTheCodeUsesHasText) {
  std::set<std::string> prefixes;
  KeyUses uses = ScanForKeys(GameSources(), prefixes);
  ASSERT_FALSE(uses.empty()) << "the source scan found no lookups at all";
  for (const std::string& prefix : prefixes) {
    auto count = NumberedKeyCounts().find(prefix);
    ASSERT_NE(count, NumberedKeyCounts().end())
        << "the code builds keys \"" << prefix << "<n>\": say how many in NumberedKeyCounts";
    for (int n = 1; n <= count->second; ++n) uses.push_back({prefix + std::to_string(n), "numbered keys"});
  }
  const KeyUses derived = DerivedKeys();
  uses.insert(uses.end(), derived.begin(), derived.end());
  ExpectEveryKeyInEveryTable(uses, LoadTables());
}

TEST(LocalizationContent, EveryKeyTheContentUsesHasText) {
  KeyUses uses = SceneKeys();
  const KeyUses catalogues = CatalogueKeys(*Data::DataAssets::Load());
  uses.insert(uses.end(), catalogues.begin(), catalogues.end());
  ExpectEveryKeyInEveryTable(uses, LoadTables());
}

// A new mate or baby draws names until one is free; the draw only ends if the names of a sex are distinct.
TEST(LocalizationContent, NamesOfEachSexAreDistinctInEveryLanguage) {
  for (const auto& [language, table] : LoadTables())
    for (const std::string prefix : {"female", "male"}) {
      std::set<std::string> names;
      for (int n = 1; n <= Family::FamilyController::kNameCount; ++n) {
        auto it = table.find(prefix + std::to_string(n));
        if (it == table.end()) continue;  // reported by the key tests
        EXPECT_TRUE(names.insert(it->second).second)
            << language << ".json: \"" << it->second << "\" is given to two " << prefix << " keys";
      }
    }
}

}  // namespace
}  // namespace Quorvane
