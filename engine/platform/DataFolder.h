#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The persistent data folder: the save file, the preferences and the log live here.
// Default: $XDG_DATA_HOME/quorvane, else ~/.local/share/quorvane. The executable's --data-dir replaces it.
class DataFolder {
 public:
  using EnvLookup = std::function<const char*(const char*)>;

  // The folder as text without a trailing slash, so callers may append "/name". Creates the folder
  // when it is missing (a failure is logged; the path is returned anyway).
  static std::string Path();

  // The folder Path() names, without creating it (for readers that must leave no trace).
  static std::filesystem::path Locate();

  // Replaces the folder; a relative path is taken from the current directory. An empty path restores
  // the default.
  static void SetPath(const std::filesystem::path& folder);

  // The default folder for the given environment (XDG_DATA_HOME only counts when absolute, as the XDG
  // rules say; HOME falls back to the password database).
  static std::filesystem::path DefaultPath(const EnvLookup& env);

  // A file inside the folder. `relative` must be a plain relative name: no root, no "..", no empty
  // parts; anything else throws std::invalid_argument, so outside text cannot reach other folders.
  static std::filesystem::path Join(std::string_view relative);

  // Whether `relative` would be accepted by Join.
  static bool IsSafeRelative(std::string_view relative);
};

}  // namespace engine
