/*
 * Looks up player-visible texts by key in the table of one language, held in memory. Load scans a
 * folder for tables, picks a language from the setting or the environment and reads that table;
 * SetLanguage later reads another from the same folder. Both read the new table before changing
 * any member, so a failed read leaves the old language working. Get serves texts from memory,
 * while NameOf may go back to disk for another language's name.
 */
#include "engine/platform/Localization.h"

#include "engine/platform/ContentFolder.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace engine {
namespace {

// Table names double as language codes ("en", "ru", "zh-Hans"); other files in the folder are ignored.
bool IsLanguageCode(std::string_view name) {
  // The first two characters must be lowercase letters, so "zh-Hans" passes while "README" and "e"
  // do not.
  if (name.size() < 2 || name.size() > 16) return false;
  auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
  if (!lower(name[0]) || !lower(name[1])) return false;
  for (char c : name)
    if (!lower(c) && !(c >= 'A' && c <= 'Z') && !(c >= '0' && c <= '9') && c != '-') return false;
  return true;
}

bool Contains(const std::vector<std::string>& languages, std::string_view language) {
  return std::find(languages.begin(), languages.end(), language) != languages.end();
}

}  // namespace

Localization& Localization::Shared() {
  static Localization shared;
  return shared;
}

std::filesystem::path Localization::DefaultFolder() { return ContentPath() / "l10n"; }

const char* Localization::SystemEnv(const char* name) { return std::getenv(name); }

std::string Localization::LanguageOfLocale(std::string_view locale) {
  // Without a separator find_first_of gives npos and substr keeps the whole text: "pt_BR.UTF-8"
  // becomes "pt", and "en" stays "en". The result never holds a hyphen, so a locale cannot match a
  // table such as "zh-Hans"; the setting can.
  std::string_view language = locale.substr(0, locale.find_first_of("_.@-"));
  if (language == "C" || language == "POSIX") return "";
  std::string lowered(language);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return lowered;
}

bool Localization::Knows(std::string_view language) const { return Contains(languages_, language); }

void Localization::Load(const std::filesystem::path& folder, std::string_view setting, const EnvLookup& env) {
  std::vector<std::string> languages;
  std::error_code ec;
  // With ec, a folder that cannot be opened gives an empty range instead of a filesystem
  // exception, and so ends in the LocalizationError below.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    std::string stem = entry.path().stem().string();
    if (entry.path().extension() == ".json" && IsLanguageCode(stem)) languages.push_back(stem);
  }
  if (languages.empty()) throw LocalizationError("No localization tables in " + folder.string());
  // Directory order is unspecified; sorting makes the last-resort choice, languages.front(), the
  // same on each run.
  std::sort(languages.begin(), languages.end());

  // Nothing changes until the chosen table has been read, so a bad folder leaves the service as it was.
  std::string chosen = ChooseLanguage(languages, setting, env);
  Table texts = ReadTable(folder, chosen);
  folder_ = folder;
  languages_ = std::move(languages);
  language_ = std::move(chosen);
  texts_ = std::move(texts);
  // Load does not raise LanguageChanged, so texts made before it can be recognised as old only by
  // this count.
  ++generation_;
  reportedMissing_.clear();
}

std::string Localization::ChooseLanguage(const std::vector<std::string>& languages, std::string_view setting,
                                         const EnvLookup& env) {
  if (!setting.empty()) {
    // The match is exact, case included: "EN" does not find the table "en" and falls through to
    // the environment.
    if (Contains(languages, setting)) return std::string(setting);
    Log::Warning("No localization table for language \"" + std::string(setting) + "\"; using the system's");
  }
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* locale = env(variable);
    // An empty variable counts as unset: with LC_ALL="" and LANG="ru_RU.UTF-8", LANG decides if
    // LC_MESSAGES is unset too.
    if (!locale || !*locale) continue;
    std::string language = LanguageOfLocale(locale);
    if (Contains(languages, language)) return language;
    break;  // the first set variable decides, as for every other program
  }
  // Needs a non-empty list, which Load has checked, or front() would be undefined.
  return Contains(languages, kFallbackLanguage) ? kFallbackLanguage : languages.front();
}

Localization::Table Localization::ReadTable(const std::filesystem::path& folder, const std::string& language) {
  std::filesystem::path file = folder / (language + ".json");
  std::string why;
  // Passing why keeps Files from logging, so the reason is reported once, in the exception.
  std::optional<std::string> text = Files::ReadAll(file, Files::kDefaultReadLimit, &why);
  if (!text) throw LocalizationError("Cannot read " + file.string() + ": " + why);
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(*text);
  } catch (const nlohmann::json::exception& e) {  // syntax, or a number too large for a double
    throw LocalizationError(file.string() + ": not JSON: " + e.what());
  }
  if (!root.is_object()) throw LocalizationError(file.string() + ": not a JSON object of key -> text");
  Table table;
  for (const auto& [key, value] : root.items()) {
    // One value that is not a string rejects the whole table.
    if (!value.is_string()) throw LocalizationError(file.string() + ": key \"" + key + "\" is not text");
    table.emplace(key, value.get<std::string>());
  }
  return table;
}

void Localization::SetLanguage(std::string_view language) {
  // Checked before the name becomes part of a path, so only codes found by Load are ever opened.
  if (!Knows(language))
    throw std::invalid_argument("No localization table for language \"" + std::string(language) + "\"");
  if (language == language_) return;
  texts_ = ReadTable(folder_, std::string(language));
  language_ = std::string(language);
  ++generation_;
  reportedMissing_.clear();
  // Raised last, so listeners that call Get already receive the new texts.
  LanguageChanged.Invoke();
}

std::string Localization::NameOf(const std::string& language) const {
  // Has is asked first because Get would log a missing key and return the key instead of the code.
  if (language == language_) return Has(kLanguageNameLocalizationKey) ? Get(kLanguageNameLocalizationKey) : language;
  if (!Knows(language)) return language;
  try {
    // Reads and parses the file on each call, as only the current table is kept in memory.
    const Table table = ReadTable(folder_, language);
    auto it = table.find(kLanguageNameLocalizationKey);
    return it != table.end() ? it->second : language;
  } catch (const LocalizationError& e) {
    Log::Warning(e.what());
    return language;
  }
}

std::string Localization::Get(std::string_view key) const {
  auto it = texts_.find(key);
  if (it != texts_.end()) return it->second;
  // insert reports true only for a key not yet in the set, which limits the warning to one per key
  // until the table changes.
  if (reportedMissing_.insert(std::string(key)).second)
    Log::Warning("No localized text for key \"" + std::string(key) + "\" in language \"" + language_ + "\"");
  return std::string(key);
}

}  // namespace engine
