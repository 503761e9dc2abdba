#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

// A localization table that cannot be used: the message names the file and, where it applies, the key.
class LocalizationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Turns text keys into texts of the current language. Each language is one JSON object of key -> text
// in "<folder>/<language>.json". A key the table lacks reads as the key itself, and is logged once.
// Main thread only.
class Localization {
 public:
  using EnvLookup = std::function<const char*(const char*)>;
  static constexpr const char* kFallbackLanguage = "en";
  // Each table names its own language, in that language, under this key.
  static constexpr const char* kLanguageNameLocalizationKey = "LanguageName";

  // The service of this run, used by every text shown to the player.
  static Localization& Shared();
  // content/l10n of the source tree.
  static std::filesystem::path DefaultFolder();

  // Finds the tables in `folder` and picks the language: `setting` when a table exists for it, else the
  // system locale (LC_ALL, LC_MESSAGES, LANG), else English, else the first table. Throws
  // LocalizationError when the folder holds no table or the chosen table is malformed.
  void Load(const std::filesystem::path& folder, std::string_view setting = "", const EnvLookup& env = SystemEnv);

  const std::vector<std::string>& Languages() const { return languages_; }
  const std::string& Language() const { return language_; }

  // Switches to another language of the loaded folder and raises LanguageChanged. An unknown language throws
  // std::invalid_argument, a malformed table LocalizationError; either way the current language stays.
  void SetLanguage(std::string_view language);

  std::string Get(std::string_view key) const;
  // A language of the loaded folder as its own table names it ("Русский" for "ru"); the code itself when
  // its table names none or cannot be read.
  std::string NameOf(const std::string& language) const;
  bool Has(std::string_view key) const { return texts_.find(key) != texts_.end(); }

  Event<> LanguageChanged;
  // Counts the tables taken into use (each Load and each change of language), so a text made earlier can
  // tell that it was made in another language.
  unsigned Generation() const { return generation_; }

  // "ru_RU.UTF-8" -> "ru"; "C", "POSIX" and "" -> "".
  static std::string LanguageOfLocale(std::string_view locale);
  static const char* SystemEnv(const char* name);

 private:
  using Table = std::map<std::string, std::string, std::less<>>;

  static Table ReadTable(const std::filesystem::path& folder, const std::string& language);
  static std::string ChooseLanguage(const std::vector<std::string>& languages, std::string_view setting,
                                    const EnvLookup& env);
  bool Knows(std::string_view language) const;

  std::filesystem::path folder_;
  std::vector<std::string> languages_;
  std::string language_;
  Table texts_;
  unsigned generation_ = 0;
  mutable std::set<std::string, std::less<>> reportedMissing_;
};

}  // namespace engine
