/*
 * Logs every host call and gives only ShowVideo a further effect: a simulated video, or an
 * immediate callback when no engine is running. Either way the reply leaves through VideoFinished,
 * which posts it to the message hub given at construction.
 */
#include "publisher/DesktopVideoHost.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "publisher/DesktopVideoOverlay.h"

void DesktopVideoHost::Invoke(const std::string& method, const std::vector<std::string>& args) {
  std::string line = "Desktop host: " + method + "(";
  // The separator goes before each argument but the first: a and b are logged as (a, b).
  for (size_t i = 0; i < args.size(); ++i) line += (i ? ", " : "") + args[i];
  engine::Log::Info(line + ")");
  if (method != "ShowVideo") return;
  if (args.size() != 3) {
    engine::Log::Warning("Desktop host: ShowVideo needs an object, a method and a value; no video shown");
    return;
  }
  // With no engine to run the countdown, the callback is posted at once.
  if (!engine::Engine::Current()) {
    VideoFinished(args[0], args[1], args[2]);
    return;
  }
  DesktopVideoOverlay::Show(*this, args[0], args[1], args[2]);
}

void DesktopVideoHost::VideoFinished(const std::string& object, const std::string& method, const std::string& value) {
  messages_.Post(object, method, value);
}
