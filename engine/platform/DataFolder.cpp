/*
 * Works out where persistent data goes, creates that folder on demand and guards the names joined
 * to it. Locate() chooses between the override and the environment's default without touching the
 * disk; Path() builds on it and creates the folder, and Join() goes through Path().
 */
#include "engine/platform/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kFolderName = "quorvane";

std::optional<std::filesystem::path>& Override() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

std::filesystem::path HomeFolder(const DataFolder::EnvLookup& env) {
  if (const char* home = env("HOME"); home && *home) return home;
  // Reached when HOME is unset or empty; the entry may be null or lack a directory, and then the
  // current directory serves.
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && *entry->pw_dir) return entry->pw_dir;
  std::error_code ec;
  return std::filesystem::current_path(ec);
}

std::string WithoutTrailingSlash(const std::filesystem::path& folder) {
  // The root folder "/" becomes "", so appending "/name" still gives "/name".
  std::string text = folder.lexically_normal().string();
  while (!text.empty() && text.back() == '/') text.pop_back();
  return text;
}

}  // namespace

std::filesystem::path DataFolder::DefaultPath(const EnvLookup& env) {
  if (const char* xdg = env("XDG_DATA_HOME"); xdg && *xdg == '/') return std::filesystem::path(xdg) / kFolderName;
  return HomeFolder(env) / ".local" / "share" / kFolderName;
}

std::filesystem::path DataFolder::Locate() {
  return Override() ? *Override() : DefaultPath([](const char* name) { return std::getenv(name); });
}

std::string DataFolder::Path() {
  const std::filesystem::path folder = Locate();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) Log::Error("Could not create the data folder " + folder.string() + ": " + ec.message());
  return WithoutTrailingSlash(folder);
}

void DataFolder::SetPath(const std::filesystem::path& folder) {
  if (folder.empty()) {
    Override().reset();
    return;
  }
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
  // Made absolute now, so a later change of the current directory does not move the folder. If
  // that fails, the path is kept as given.
  Override() = ec ? folder : absolute;
}

bool DataFolder::IsSafeRelative(std::string_view relative) {
  // A NUL would end the name early in system calls, so the file opened would differ from the name
  // checked.
  if (relative.empty() || relative.front() == '/' || relative.find('\0') != std::string_view::npos) return false;
  size_t start = 0;
  // The bound includes the length itself so that a trailing slash is caught: "saves/" reaches
  // start 6, finds an empty part and is refused, while "a/b" ends with start 4 and passes.
  while (start <= relative.size()) {
    size_t end = relative.find('/', start);
    if (end == std::string_view::npos) end = relative.size();
    std::string_view part = relative.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

std::filesystem::path DataFolder::Join(std::string_view relative) {
  // Checked before Path() runs, so a refused name does not create the folder.
  if (!IsSafeRelative(relative))
    throw std::invalid_argument("Not a plain file name inside the data folder: \"" + std::string(relative) + "\"");
  return std::filesystem::path(Path()) / std::filesystem::path(relative);
}

}  // namespace engine
