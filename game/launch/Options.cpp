#include "game/launch/Options.h"

#include <charconv>
#include <cmath>

namespace Quorvane::Launch {
namespace {

template <class T>
T Number(const std::string& option, const std::string& text, T min, T max) {
  T value{};
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size() || value < min || value > max)
    throw OptionsError(option + " expects a number from " + std::to_string(min) + " to " + std::to_string(max) +
                       ", got '" + text + "'");
  return value;
}

// WIDTHxHEIGHT in pixels, for --window and --screen.
void ParseSize(const std::string& option, const std::string& text, int& width, int& height) {
  auto x = text.find('x');
  if (x == std::string::npos) throw OptionsError(option + " expects WIDTHxHEIGHT, e.g. 1280x720, got '" + text + "'");
  width = Number<int>(option + " width", text.substr(0, x), 320, 16384);
  height = Number<int>(option + " height", text.substr(x + 1), 240, 16384);
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw OptionsError(a + " needs a value");
      return args[++i];
    };
    if (a == "--headless")
      o.headless = true;
    else if (a == "--help" || a == "-h")
      o.help = true;
    else if (a == "--frames")
      o.frames = Number<long>(a, value(), 0, 1'000'000'000L);
    else if (a == "--seed")
      o.seed = Number<std::uint64_t>(a, value(), 0, UINT64_MAX);
    else if (a == "--data-dir")
      o.dataDir = value();
    else if (a == "--lang")
      o.language = value();
    else if (a == "--script")
      o.scriptFile = value();
    else if (a == "--screenshot")
      o.screenshotFile = value();
    else if (a == "--scene")
      o.scene = value();
    else if (a == "--host")
      o.host = value();
    else if (a == "--window")
      ParseSize(a, value(), o.windowWidth, o.windowHeight);
    else if (a == "--screen")
      ParseSize(a, value(), o.screenWidth, o.screenHeight);
    else if (a == "--fullscreen")
      o.fullscreen = true;
    else if (a == "--frame-times")
      o.frameTimes = true;
    else if (a == "--autoplay")
      o.autoplay = true;
    else if (a == "--minutes")
      o.minutes = Number<float>(a, value(), 0.f, 100000.f);
    else if (a == "--dump-save") {
      o.dumpSaveRequested = true;
      if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.dumpSave = args[++i];
    } else
      throw OptionsError("unknown option '" + a + "' (see --help)");
  }
  if (o.frameTimes && o.headless)
    throw OptionsError("--frame-times measures the window; it does not go with --headless");
  if (o.screenWidth > 0 && !o.headless)
    throw OptionsError("--screen sizes the headless face's screen; a window takes --window WxH");
  if (o.host != "desktop" && o.host != "none")
    throw OptionsError("--host expects desktop or none, got '" + o.host + "'");
  if (o.language.size() > 16 || o.language.find_first_of("/\\.") != std::string::npos)
    throw OptionsError("--lang expects a language code such as en or ru, got '" + o.language + "'");
  return o;
}

std::string UsageText() {
  return R"(Usage: quorvane [options]
  --headless           run without a window (null renderer and audio), fixed 60 Hz frames
  --frames N           stop after N frames
  --seed N             seed of the random generator (default 1)
  --data-dir DIR       folder for the save file, preferences and log
  --lang CODE          language of the texts (en, ru), overriding the setting and the system locale
  --script FILE        play a line-based input script and exit at its end (see README)
  --autoplay           let a simple bot play
  --minutes M          with --autoplay: stop after M simulated minutes
  --window WxH         window size (default 1280x720)
  --screen WxH         with --headless: the screen size the UI is laid out for (default 1280x720)
  --fullscreen         fullscreen window
  --screenshot FILE    write a PNG of the last frame
  --frame-times        print the window's frame times (average, 99%, worst) and fps at exit
  --scene NAME         open this scene first (startup, menu, game, testworld)
  --host desktop|none  desktop answers the host calls (a rewarded video plays); none lacks them all
  --dump-save [FILE]   print the save file as JSON and exit
  --help               this text
)";
}

}  // namespace Quorvane::Launch
