#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Quorvane::Launch {

// The command line of the `quorvane` executable.
struct Options {
  bool headless = false;
  bool help = false;
  std::optional<long> frames;
  std::uint64_t seed = 1;
  std::string dataDir;
  std::string language;
  std::string scriptFile;
  std::string screenshotFile;
  std::string scene;             // open this scene instead of build index 0
  std::string host = "desktop";  // the Android host stand-in: desktop (videos play) or none (lacks every method)
  int windowWidth = 1280, windowHeight = 720;
  int screenWidth = 0, screenHeight = 0;  // --screen: the headless screen; 0 keeps the default
  bool fullscreen = false;
  bool frameTimes = false;  // the window prints its frame times at exit
  bool autoplay = false;
  std::optional<float> minutes;  // autoplay length in simulated minutes
  std::string dumpSave;          // --dump-save FILE
  bool dumpSaveRequested = false;
};

class OptionsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws OptionsError with a message meant for the player for an unknown option or a bad value.
Options ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace Quorvane::Launch
