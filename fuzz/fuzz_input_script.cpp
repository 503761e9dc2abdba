// Feeds arbitrary text to the input script parser, then plays what it accepted through the runner on a
// running engine for a bounded number of frames, as `quorvane --script` would. A script the parser
// refuses gets a ParseError naming the line; anything else that escapes, crashes or is undefined is a fault.
#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/script/InputScript.h"

namespace {

// Enough frames to reach every command of a short script; long waits are the script's business.
constexpr int kMaxFrames = 64;

void Play(engine::InputScript script) {
  engine::Engine running;
  int clicks = 0, dumps = 0;
  engine::InputScriptRunner runner(
      std::move(script),
      {[&](const std::string& path) { return ++clicks % 2 ? "" : "not found: " + path; }, [&] { ++dumps; }});
  for (int frame = 0; frame < kMaxFrames && runner.Advance(); ++frame) running.Step();
  engine::Input::Reset();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::Log::SetQuiet(true), true);
  (void)quiet;
  engine::InputScript script;
  try {
    script = engine::InputScript::Parse(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const engine::InputScript::ParseError&) {
    return 0;
  }
  Play(std::move(script));
  return 0;
}
