#include "engine/script/InputScript.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

using Kind = InputScript::Command::Kind;
// Frames or seconds beyond a year of play are a typo, and would not fit the runner's counters.
constexpr float kMaxDuration = 60.f * 60 * 24 * 365;

float ParseNumber(const std::string& word, int line) {
  float v = 0;
  auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
  if (ec != std::errc() || ptr != word.data() + word.size() || !std::isfinite(v))
    throw InputScript::ParseError("line " + std::to_string(line) + ": '" + word + "' is not a number");
  return v;
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The line after its first word, without the blanks around it.
std::string RestOfLine(const std::string& line, const std::string& verb) {
  std::string rest = line.substr(line.find(verb) + verb.size());
  const auto first = rest.find_first_not_of(" \t");
  const auto last = rest.find_last_not_of(" \t\r\n");
  return first == std::string::npos ? std::string() : rest.substr(first, last - first + 1);
}

}  // namespace

InputScript InputScript::Parse(const std::string& text) {
  InputScript script;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    std::string line = raw.substr(0, raw.find('#'));
    auto w = Words(line);
    if (w.empty()) continue;
    auto fail = [&](const std::string& why) {
      throw ParseError("line " + std::to_string(lineNo) + ": " + why + " in '" + raw + "'");
    };
    const std::string& verb = w[0];
    Command c{Kind::Dump, "", 0, lineNo};
    auto needArgs = [&](size_t n) {
      if (w.size() != n + 1) fail("'" + verb + "' takes " + std::to_string(n) + " argument(s)");
    };
    if (verb == "hold") {
      if (w.size() == 2)
        c = {Kind::HoldButton, w[1], 0, lineNo};
      else if (w.size() == 3)
        c = {Kind::HoldAxis, w[1], ParseNumber(w[2], lineNo), lineNo};
      else
        fail("'hold' takes a name and an optional axis value");
      if (c.kind == Kind::HoldAxis && std::fabs(c.value) > 1) fail("axis values lie in -1..1");
    } else if (verb == "release") {
      needArgs(1);
      c = {Kind::Release, w[1], 0, lineNo};
    } else if (verb == "press") {
      needArgs(1);
      c = {Kind::Press, w[1], 0, lineNo};
    } else if (verb == "click" || verb == "screenshot") {
      // Widget paths and file names may hold spaces: the rest of the line is the argument.
      if (w.size() < 2) fail(verb == "click" ? "'click' takes a widget path" : "'screenshot' takes a file name");
      c = {verb == "click" ? Kind::Click : Kind::Screenshot, RestOfLine(line, w[0]), 0, lineNo};
    } else if (verb == "wait" || verb == "waitreal" || verb == "frames") {
      needArgs(1);
      float v = ParseNumber(w[1], lineNo);
      if (v < 0) fail("a negative duration");
      Kind k = verb == "wait" ? Kind::Wait : verb == "waitreal" ? Kind::WaitReal : Kind::Frames;
      if (k == Kind::Frames && v != std::floor(v)) fail("'frames' takes a whole number");
      if (v > kMaxDuration) fail("a duration beyond " + std::to_string(static_cast<long>(kMaxDuration)));
      c = {k, "", v, lineNo};
    } else if (verb == "dump") {
      needArgs(0);
      c = {Kind::Dump, "", 0, lineNo};
    } else if (verb == "quit") {
      needArgs(0);
      c = {Kind::Quit, "", 0, lineNo};
    } else {
      fail("unknown command '" + verb + "'");
    }
    script.commands_.push_back(c);
  }
  return script;
}

InputScript InputScript::Load(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw ParseError("cannot read script " + file.string());
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str());
}

InputScriptRunner::InputScriptRunner(InputScript script, Hooks hooks)
    : script_(std::move(script)), hooks_(std::move(hooks)) {}

bool InputScriptRunner::Waiting() {
  if (!waiting_) return false;
  switch (waitKind_) {
    case Kind::Frames:
      waiting_ = framesLeft_-- > 0;
      break;
    case Kind::Wait:
      waiting_ = Time::time() + 1e-6 < waitUntil_;
      // Game time may be stopped by a window that waits for the player; do not wait for ever.
      if (waiting_ && Time::realtimeSinceStartup() > waitRealLimit_) {
        std::string msg = "script line " + std::to_string(waitLine_) +
                          ": wait did not end: game time stood still (a window waiting for input?)";
        Log::Warning(msg);
        errors_.push_back(msg);
        waiting_ = false;
        quit_ = true;
      }
      break;
    default:
      waiting_ = Time::realtimeSinceStartup() + 1e-6 < waitUntil_;
      break;
  }
  return waiting_;
}

bool InputScriptRunner::Advance() {
  if (quit_) return false;
  if (Waiting()) return true;
  if (quit_) return false;
  // Run commands up to the next wait; the frame then runs with what they set.
  while (next_ < script_.commands().size() && !waiting_ && !quit_) Run(script_.commands()[next_++]);
  return !quit_ && waiting_;
}

void InputScriptRunner::Run(const InputScript::Command& c) {
  switch (c.kind) {
    case Kind::HoldAxis:
      Input::SetAxis(c.name, c.value);
      break;
    case Kind::HoldButton:
      Input::SetButton(c.name, true);
      break;
    case Kind::Release:
      Input::SetAxis(c.name, 0);
      Input::SetButton(c.name, false);
      break;
    case Kind::Press:
      Input::PressButton(c.name);
      break;
    case Kind::Click: {
      std::string why = hooks_.click ? hooks_.click(c.name) : "no UI to click";
      if (!why.empty()) {
        std::string msg = "script line " + std::to_string(c.line) + ": click " + c.name + " failed: " + why;
        Log::Warning(msg);
        errors_.push_back(msg);
      }
      // A click takes a frame, as a pointer's press and release would.
      waiting_ = true, waitKind_ = Kind::Frames, framesLeft_ = 0;
      break;
    }
    case Kind::Wait:
      waiting_ = true, waitKind_ = Kind::Wait, waitUntil_ = Time::time() + static_cast<double>(c.value);
      waitRealLimit_ = Time::realtimeSinceStartup() + kWaitRealSlack + 4.0 * static_cast<double>(c.value);
      waitLine_ = c.line;
      break;
    case Kind::WaitReal:
      waiting_ = true, waitKind_ = Kind::WaitReal,
      waitUntil_ = Time::realtimeSinceStartup() + static_cast<double>(c.value);
      break;
    case Kind::Frames:
      waiting_ = c.value >= 1, waitKind_ = Kind::Frames, framesLeft_ = static_cast<long>(c.value) - 1;
      break;
    case Kind::Dump:
      if (hooks_.dump) hooks_.dump();
      break;
    case Kind::Screenshot: {
      std::string why = hooks_.screenshot ? hooks_.screenshot(c.name) : "no window to take a picture of";
      if (!why.empty()) {
        std::string msg = "script line " + std::to_string(c.line) + ": screenshot " + c.name + " failed: " + why;
        Log::Warning(msg);
        errors_.push_back(msg);
      }
      break;
    }
    case Kind::Quit:
      quit_ = true;
      break;
  }
}

}  // namespace engine
