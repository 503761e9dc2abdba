/*
 * Turns the command line into one game run and an exit status. Options are parsed first, then come
 * the checks that can refuse to start, and only after them is Run called: with a WindowFrontEnd
 * for a windowed run, with a null front end for a headless one. Bad options, a missing Android
 * activity, content problems and script errors end with a message on stderr and status 2.
 */
#include <iostream>
#include <string>
#include <vector>

#include "WindowFrontEnd.h"
#include "data/ContentFile.h"
#include "engine/core/Log.h"
#include "engine/face/window/PhonePlatform.h"
#include "engine/platform/Localization.h"
#include "engine/render/window/FontAtlas.h"
#include "engine/script/InputScript.h"
#include "engine/ui/Text.h"
#include "engine/ui/window/TextFit.h"
#include "game/launch/Launcher.h"
#include "game/launch/Options.h"

using namespace Quorvane::Launch;

int main(int argc, char** argv) {
  Options options;
  try {
    // argv[0] is left out, so a start without arguments passes an empty list.
    options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const OptionsError& e) {
    std::cerr << "quorvane: " << e.what() << "\n";
    return 2;
  }
  if (options.help) {
    std::cout << UsageText();
    return 0;
  }
  // Comes before the platform and content checks, so neither can stop a dump.
  if (options.dumpSaveRequested) return Run(options, nullptr);  // prints the save, touches nothing
  if (options.host == "android" && !engine::InstallPhonePlatform()) {
    std::cerr << "quorvane: --host android: there is no Android activity to call here\n";
    return 2;
  }
  if (const std::string problem = ContentProblem(); !problem.empty()) {
    std::cerr << "quorvane: content: " << problem << "\n";
    return 2;
  }
  try {
    if (options.headless) {
      // No window, yet labels are measured as the window measures them, so layouts and the state dump's
      // text fit agree with what a screen shows.
      engine::FontAtlas font;
      std::string error;
      engine::WindowOptions fonts;
      if (font.Init(fonts.mainFont, fonts.fallbackFont, error, /*gpu=*/false))
        engine::InstallTextMeasures(font);
      else
        engine::Log::Warning("headless: texts are not measured: " + error);
      const int status = Run(options, nullptr);
      // The measures were installed from the local font, so both hooks are cleared before it goes
      // out of scope.
      engine::Text::SetMeasurer(nullptr);
      engine::Text::SetFitTest(nullptr);
      return status;
    }
    engine::WindowOptions window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    window.fullscreen = options.fullscreen;
    window.vsync = !options.frames.has_value();  // timed runs draw as fast as they can
    WindowFrontEnd front(window);
    // Must come before Run: Present counts a frame only once the statistics exist.
    if (options.frameTimes) front.MeasureFrameTimes();
    const int status = Run(options, &front);
    if (options.frameTimes) std::cout << front.FrameTimesReport() << std::endl;
    return status;
  } catch (const engine::InputScript::ParseError& e) {
    std::cerr << "quorvane: script: " << e.what() << "\n";
    return 2;
  } catch (const Quorvane::Data::ContentError& e) {
    std::cerr << "quorvane: content: " << e.what() << "\n";
    return 2;
  } catch (const engine::LocalizationError& e) {
    std::cerr << "quorvane: content: " << e.what() << "\n";
    return 2;
  }
}
