#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Where the game's authored content lives (data assets, texts, scene layouts), found from the running
// executable so that the game runs wherever it is installed:
//   1. $QUORVANE_CONTENT, when set and not empty (and then only there);
//   2. <executable's folder>/../share/quorvane: an installed game, bin/ beside share/;
//   3. <executable's folder>/content: a build tree, where the build links in the source tree's content/.
// On a phone the activity unpacks the APK's assets into internal storage and sets the folder instead.
class ContentFolder {
 public:
  using EnvLookup = std::function<const char*(const char*)>;

  // The folder of this run, located on first use. When no candidate exists it is the first candidate,
  // so loaders fail on a named path; Problem() says what is wrong before anything loads.
  static const std::filesystem::path& Path();
  // Replaces the folder (an empty path locates it again on next use).
  static void SetPath(const std::filesystem::path& folder);

  // The folders looked at, in order, for this environment and executable.
  static std::vector<std::filesystem::path> Candidates(const EnvLookup& env, const std::filesystem::path& executable);
  // The first candidate that is a folder, or empty when none is.
  static std::filesystem::path Locate(const EnvLookup& env, const std::filesystem::path& executable);
  // The running executable's own path (empty when the system does not say).
  static std::filesystem::path ExecutablePath();

  // "" when `folder` exists and holds every file of `required` (paths relative to it); else one message
  // for the player naming the folder and what is missing. `looked` lists the candidates for the message
  // when the folder was not found at all.
  static std::string Problem(const std::filesystem::path& folder, const std::vector<std::string>& required,
                             const std::vector<std::filesystem::path>& looked = {});
  // Problem() for this run's folder and candidates.
  static std::string Check(const std::vector<std::string>& required);
};

// The content folder of this run: ContentFolder::Path().
inline const std::filesystem::path& ContentPath() { return ContentFolder::Path(); }

}  // namespace engine
