/*
 * Turns the command line into an Options value and writes the help text from the same
 * declarations. CommandLine binds each option to a field of the Options it is given, so parsing
 * fills those fields directly, or through a callback where the value needs checking. ParseOptions
 * runs that parser and then refuses combinations that no single option can see. Bad input of
 * either kind leaves as an OptionsError, and the half-filled Options is dropped with it.
 */
#include "game/launch/Options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <sstream>

namespace Quorvane::Launch {
namespace {

// Writes a bound for an error text. A stream leaves out the decimals std::to_string gives floats:
// 100000.f reads 100000, not 100000.000000.
template <class T>
std::string Shown(T value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// The whole text as a finite number within [min, max], else an error naming the option.
template <class T>
T Number(const std::string& option, const std::string& text, T min, T max) {
  T value{};
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars accepts a valid prefix, so the pointer must also have reached the end: 60fps parses
  // as 60 but stops at the f and is refused.
  bool ok = ec == std::errc() && ptr == text.data() + text.size() && !text.empty();
  // The text nan parses, and it compares false with both bounds, so the range test below would let
  // it through.
  if constexpr (std::is_floating_point_v<T>) ok = ok && std::isfinite(value);
  if (!ok || value < min || value > max)
    throw OptionsError(option + " expects a number from " + Shown(min) + " to " + Shown(max) + ", got '" + text + "'");
  return value;
}

// The command line is declared here once: CLI11 parses it and writes the help from the same declaration.
// Each option is one line through these helpers; the values are checked by the game's own rules, so the
// error texts stay the game's.
class CommandLine {
 public:
  explicit CommandLine(Options& o) : o_(o), app_("Quorvane: a single-player 3D animal-life game.", "quorvane") {
    app_.set_help_flag();  // --help is an option of ours, so that it parses like the others
    app_.allow_extras();   // unknown arguments are reported in the game's words below
    // Set before the options are added, because each one copies the defaults as it is created.
    // With --seed 1 --seed 2 the seed is 2.
    app_.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app_.get_formatter()->column_width(31);

    Flag("--headless", o.headless, "run without a window (null renderer and audio), fixed 60 Hz frames");
    NumberOption("--frames", "N", o.frames, 0L, 1'000'000'000L, "stop after N frames");
    NumberOption("--seed", "N", o.seed, std::uint64_t{0}, std::numeric_limits<std::uint64_t>::max(),
                 "seed of the random generator (default 1)");
    Text("--data-dir", "DIR", o.dataDir, "folder for the save file, preferences and log");
    Text("--lang", "CODE", o.language,
         "language of the texts (en, ru, zh), overriding the setting and the system locale");
    Text("--script", "FILE", o.scriptFile, "play a line-based input script and exit at its end (see README)");
    Flag("--autoplay", o.autoplay, "let a simple bot play");
    // With --autoplay, Launcher uses this in place of --frames, as M * 60 * 60 frames: 2 minutes
    // are 7200.
    NumberOption("--minutes", "M", o.minutes, 0.f, 100000.f, "with --autoplay: stop after M simulated minutes");
    Size("--window", o.windowWidth, o.windowHeight, 320, 240, "window size (default 1280x720)");
    Size("--screen", o.screenWidth, o.screenHeight, 320, 240,
         "with --headless: the screen size the UI is laid out for (default 1280x720)");
    Flag("--fullscreen", o.fullscreen, "fullscreen window");
    Text("--screenshot", "FILE", o.screenshotFile, "write a PNG of the last frame");
    Flag("--frame-times", o.frameTimes, "print the window's frame times (average, 99%, worst) and fps at exit");
    Text("--scene", "NAME", o.scene, "open this scene first (startup, menu, game, testworld)");
    Choice("--quality", o.quality, {"low", "medium", "high"},
           "graphics quality for this run, whichever scene it starts in (the setting stays as it is)");
    Choice("--host", o.host, {"desktop", "none", "android"},
           "the host: desktop answers (a rewarded video plays), none lacks every call, android on a phone");
    // The value may be left out, so an empty dumpSave does not show whether the option was given;
    // Parse sets dumpSaveRequested for that.
    dumpSave_ = app_.add_option("--dump-save", o.dumpSave, "print the save file as JSON and exit")
                    ->type_name("[FILE]")
                    ->expected(0, 1);
    app_.add_flag("-h,--help", o.help, "this text");
  }

  void Parse(const std::vector<std::string>& args) {
    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
    try {
      app_.parse(reversed);
    } catch (const CLI::ParseError& e) {
      // Callers then have one type to catch. An OptionsError thrown by a value callback is no
      // ParseError and passes this handler unchanged.
      throw OptionsError(e.what());
    }
    if (!app_.remaining().empty()) throw OptionsError("unknown option '" + app_.remaining().front() + "' (see --help)");
    o_.dumpSaveRequested = dumpSave_->count() > 0;
  }

  std::string Help() const { return app_.help(); }

 private:
  CLI::Option* Flag(const char* name, bool& target, const char* help) { return app_.add_flag(name, target, help); }

  CLI::Option* Text(const char* name, const char* valueName, std::string& target, const char* help) {
    return app_.add_option(name, target, help)->type_name(valueName);
  }

  // T comes from the bounds and Target from the field, so an optional field can take a plain
  // number.
  template <class T, class Target>
  CLI::Option* NumberOption(const char* name, const char* valueName, Target& target, T min, T max, const char* help) {
    return app_
        .add_option_function<std::string>(
            name, [=, &target](const std::string& text) { target = Number<T>(name, text, min, max); }, help)
        ->type_name(valueName);
  }

  CLI::Option* Choice(const char* name, std::string& target, std::initializer_list<const char*> choices,
                      const char* help) {
    // The callback runs later, in Parse, when the initializer list's array is gone, so the names
    // are copied into a vector that the lambda keeps.
    std::vector<std::string> allowed(choices.begin(), choices.end());
    std::string shown;
    for (const auto& c : allowed) shown += (shown.empty() ? "" : "|") + c;
    return app_
        .add_option_function<std::string>(
            name,
            [=, &target](const std::string& text) {
              if (std::find(allowed.begin(), allowed.end(), text) == allowed.end())
                throw OptionsError(std::string(name) + " expects " + shown + ", got '" + text + "'");
              target = text;
            },
            help)
        ->type_name(shown);
  }

  // WIDTHxHEIGHT, each side from its minimum to 16384.
  CLI::Option* Size(const char* name, int& width, int& height, int minWidth, int minHeight, const char* help) {
    return app_
        .add_option_function<std::string>(
            name,
            [=, &width, &height](const std::string& text) {
              // Splits at the first x. 1280x720x2 leaves 720x2 for the height, which Number
              // refuses, as it does the empty width of x720.
              const auto x = text.find('x');
              if (x == std::string::npos)
                throw OptionsError(std::string(name) + " expects WIDTHxHEIGHT, e.g. 1280x720, got '" + text + "'");
              width = Number<int>(std::string(name) + " width", text.substr(0, x), minWidth, 16384);
              height = Number<int>(std::string(name) + " height", text.substr(x + 1), minHeight, 16384);
            },
            help)
        ->type_name("WxH");
  }

  // Must outlive this object, since app_ holds references to its fields.
  Options& o_;
  CLI::App app_;
  CLI::Option* dumpSave_ = nullptr;
};

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
  Options o;
  CommandLine(o).Parse(args);
  // screenWidth is 0 unless --screen was given, since Size accepts nothing below 320 there.
  if (o.screenWidth > 0 && !o.headless)
    throw OptionsError("--screen sizes the headless face's screen; a window takes --window WxH");
  if (o.frameTimes && o.headless)
    throw OptionsError("--frame-times measures the window; it does not go with --headless");
  // An empty code means no override and passes. The refused characters are those that could make
  // the code a path or a file name: ../en and en.json both fail.
  if (o.language.size() > 16 || o.language.find_first_of("/\\.") != std::string::npos)
    throw OptionsError("--lang expects a language code such as en or ru, got '" + o.language + "'");
  return o;
}

std::string UsageText() {
  Options unused;
  return CommandLine(unused).Help();
}

}  // namespace Quorvane::Launch
