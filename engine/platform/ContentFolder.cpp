/*
 * Picks the content folder once and remembers it, and builds the message shown when it is absent
 * or incomplete. Path() fills the remembered value from Locate(), which tries the candidates in
 * order; SetPath() overrides or clears it. The environment and executable are parameters of the
 * search, so it can be run for other values than this process's own.
 */
#include "engine/platform/ContentFolder.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <system_error>

namespace engine {
namespace {

constexpr const char* kEnvName = "QUORVANE_CONTENT";

std::optional<std::filesystem::path>& Chosen() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

const char* SystemEnv(const char* name) { return std::getenv(name); }

bool IsFolder(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_directory(p, ec);
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const auto& part : parts) text += (text.empty() ? "" : ", ") + part;
  return text;
}

}  // namespace

std::vector<std::filesystem::path> ContentFolder::Candidates(const EnvLookup& env,
                                                             const std::filesystem::path& executable) {
  // A set variable is the sole candidate, so a wrong value is reported and not hidden by a
  // fallback.
  if (const char* set = env(kEnvName); set && *set) return {std::filesystem::path(set)};
  const std::filesystem::path bin = executable.parent_path();
  // For /opt/game/bin/play this gives /opt/game/share/quorvane, then /opt/game/bin/content.
  return {(bin.parent_path() / "share" / "quorvane").lexically_normal(), bin / "content"};
}

std::filesystem::path ContentFolder::Locate(const EnvLookup& env, const std::filesystem::path& executable) {
  for (const auto& candidate : Candidates(env, executable))
    if (IsFolder(candidate)) return candidate;
  return {};
}

std::filesystem::path ContentFolder::ExecutablePath() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  // With an empty path the candidates become relative: share/quorvane and content, looked up from
  // the current directory.
  return ec ? std::filesystem::path() : self;
}

const std::filesystem::path& ContentFolder::Path() {
  if (!Chosen()) {
    const auto executable = ExecutablePath();
    std::filesystem::path found = Locate(SystemEnv, executable);
    // Candidates() returns at least one entry, so front() is valid. The fallback is remembered
    // too; a folder that appears later under another candidate is found only after SetPath with an
    // empty path.
    Chosen() = found.empty() ? Candidates(SystemEnv, executable).front() : found;
  }
  return *Chosen();
}

void ContentFolder::SetPath(const std::filesystem::path& folder) {
  if (folder.empty())
    Chosen().reset();
  else
    Chosen() = folder;
}

std::string ContentFolder::Problem(const std::filesystem::path& folder, const std::vector<std::string>& required,
                                   const std::vector<std::filesystem::path>& looked) {
  const std::string hint = " (set " + std::string(kEnvName) + " to the folder that holds the game's content)";
  if (!IsFolder(folder)) {
    std::vector<std::string> names;
    for (const auto& p : looked) names.push_back(p.string());
    if (names.empty()) names.push_back(folder.string());
    return "no content folder found; looked in " + Joined(names) + hint;
  }
  std::vector<std::string> missing;
  for (const auto& file : required) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(folder / file, ec)) missing.push_back(file);
  }
  if (missing.empty()) return "";
  return "the content folder " + folder.string() + " is incomplete: missing " + Joined(missing) + hint;
}

std::string ContentFolder::Check(const std::vector<std::string>& required) {
  auto looked = Candidates(SystemEnv, ExecutablePath());
  // A folder given through SetPath may not be among the candidates; the message then names that
  // folder alone, since the others were not used.
  if (std::find(looked.begin(), looked.end(), Path()) == looked.end()) looked = {Path()};
  return Problem(Path(), required, looked);
}

}  // namespace engine
