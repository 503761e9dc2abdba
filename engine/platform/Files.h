#pragma once
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// File helpers for the data folder. Paths are used as given; build them with DataFolder::Join when a
// part of the name comes from outside. Failures are logged once and reported through the return value.
class Files {
 public:
  static bool Exists(const std::filesystem::path& file);

  // Removes the file. Returns true when it was removed, false when it did not exist or could not be
  // removed (the latter is logged).
  static bool Delete(const std::filesystem::path& file);

  // Opens the file for writing in binary mode, truncating an existing one; check is_open().
  static std::ofstream Create(const std::filesystem::path& file);

  // Opens the file for reading in binary mode; check is_open().
  static std::ifstream Open(const std::filesystem::path& file);

  // The whole content, or nothing when the file is missing or unreadable.
  static std::optional<std::string> ReadAll(const std::filesystem::path& file);

  // Replaces the file so that a crash leaves either the old or the new content, never a mix: writes a
  // temporary file beside it, flushes it to disk, then renames it over the target. Returns false (and
  // logs why) when anything fails; the old file is then untouched.
  static bool WriteAtomically(const std::filesystem::path& file, std::string_view bytes);
};

}  // namespace engine
