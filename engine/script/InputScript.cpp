/*
 * Reads a line-based script of player actions and plays it back frame by frame. Parse checks each
 * line up front and throws at the first mistake, so the runner gets only commands with known names
 * and checked numbers. The runner's Advance is meant to be called before each frame: it runs
 * commands until one starts a wait, and later calls test that wait before going on. Failed clicks,
 * typing and screenshots are logged and collected while the script continues; a wait that times
 * out ends it.
 */
#include "engine/script/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/StateDump.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"

namespace engine {
namespace {

using Kind = InputScript::Command::Kind;
// The names the game reads; a misspelt one would be held for nothing and the script would pass.
bool IsAxis(const std::string& name) { return name == "Horizontal" || name == "Vertical"; }
bool IsButton(const std::string& name) {
  static const std::set<std::string, std::less<>> kButtons = {"Fire1", "Jump", "Flying", "Sprint", "Cancel", "P", "L"};
  return kButtons.count(name) > 0;
}

// Frames or seconds beyond a year of play are a typo, and would not fit the runner's counters.
constexpr float kMaxDuration = 60.f * 60 * 24 * 365;

// The whole word has to be a number: "5s" is refused, as are "inf" and "nan", which would slip
// through range checks or never end a wait.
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

InputScript::Command Make(Kind kind, std::string name, float value, int line, std::string expected = "") {
  InputScript::Command c;
  c.kind = kind;
  c.name = std::move(name), c.value = value, c.line = line, c.expected = std::move(expected);
  return c;
}

// The line after its first word, without the blanks around it.
std::string RestOfLine(const std::string& line, const std::string& verb) {
  // Only blanks can stand before the verb, so the first match is the verb itself. "click Menu/Play
  // now" gives "Menu/Play now", inner blanks kept.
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
    // A '#' starts a comment anywhere, in typed text too: "type a#b" types "a". Blank and comment
    // lines are still counted, so messages name the line as an editor shows it.
    std::string line = raw.substr(0, raw.find('#'));
    auto w = Words(line);
    if (w.empty()) continue;
    // This throws, so the code after a failed check can rely on the check having held.
    auto fail = [&](const std::string& why) {
      throw ParseError("line " + std::to_string(lineNo) + ": " + why + " in '" + raw + "'");
    };
    const std::string& verb = w[0];
    Command c = Make(Kind::Dump, "", 0, lineNo);
    // The verb itself is a word as well, hence the one added to n.
    auto needArgs = [&](size_t n) {
      if (w.size() != n + 1) fail("'" + verb + "' takes " + std::to_string(n) + " argument(s)");
    };
    // The number of words decides the kind: "hold Jump" holds a button, "hold Horizontal -1" an
    // axis. "hold Horizontal" without a value therefore fails as an unknown button.
    if (verb == "hold") {
      if (w.size() == 2)
        c = Make(Kind::HoldButton, w[1], 0, lineNo);
      else if (w.size() == 3)
        c = Make(Kind::HoldAxis, w[1], ParseNumber(w[2], lineNo), lineNo);
      else
        fail("'hold' takes a name and an optional axis value");
      if (c.kind == Kind::HoldAxis && std::fabs(c.value) > 1) fail("axis values lie in -1..1");
      if (c.kind == Kind::HoldAxis && !IsAxis(c.name)) fail("unknown axis '" + c.name + "'");
      if (c.kind == Kind::HoldButton && !IsButton(c.name)) fail("unknown button '" + c.name + "'");
    } else if (verb == "release") {
      needArgs(1);
      if (!IsAxis(w[1]) && !IsButton(w[1])) fail("unknown axis or button '" + w[1] + "'");
      c = Make(Kind::Release, w[1], 0, lineNo);
    } else if (verb == "press") {
      needArgs(1);
      if (!IsButton(w[1])) fail("unknown button '" + w[1] + "'");
      c = Make(Kind::Press, w[1], 0, lineNo);
    } else if (verb == "click" || verb == "screenshot" || verb == "type") {
      // Widget paths, file names and typed text may hold spaces: the rest of the line is the argument.
      if (w.size() < 2) fail("'" + verb + "' takes the rest of the line");
      const Kind k = verb == "click" ? Kind::Click : verb == "type" ? Kind::Type : Kind::Screenshot;
      c = Make(k, RestOfLine(line, w[0]), 0, lineNo);
    } else if (verb == "touch") {
      const bool lift = w.size() >= 2 && w[1] == "up";
      if (w.size() < 2 || (w[1] != "down" && w[1] != "move" && !lift)) fail("'touch' takes down, move or up");
      // "touch down 0 120 340" has four arguments, "touch up 0" only two, because a lifted finger
      // reuses its last point. The action travels in the command's name and the finger in its
      // value.
      needArgs(lift ? 2 : 4);
      const float finger = ParseNumber(w[2], lineNo);
      if (finger < 0 || finger > kMaxFinger || finger != std::floor(finger))
        fail("fingers are numbered 0 to " + std::to_string(kMaxFinger));
      c = Make(Kind::Touch, w[1], finger, lineNo);
      if (!lift) {
        c.x = ParseNumber(w[3], lineNo), c.y = ParseNumber(w[4], lineNo);
        if (c.x < 0 || c.y < 0) fail("screen points are not negative");
      }
    } else if (verb == "wait" || verb == "waitreal" || verb == "frames") {
      needArgs(1);
      float v = ParseNumber(w[1], lineNo);
      if (v < 0) fail("a negative duration");
      Kind k = verb == "wait" ? Kind::Wait : verb == "waitreal" ? Kind::WaitReal : Kind::Frames;
      if (k == Kind::Frames && v != std::floor(v)) fail("'frames' takes a whole number");
      if (v > kMaxDuration) fail("a duration beyond " + std::to_string(static_cast<long>(kMaxDuration)));
      c = Make(k, "", v, lineNo);
    } else if (verb == "waitfor") {
      needArgs(3);
      const float seconds = ParseNumber(w[3], lineNo);
      if (seconds <= 0 || seconds > kMaxDuration) fail("'waitfor' gives up after 0 < seconds <= a year");
      // Checking the JSON here means StateReached can parse it later without an exception. The
      // value is a single word, so a quoted string in it cannot hold blanks.
      if (!nlohmann::json::accept(w[2])) fail("'" + w[2] + "' is not a JSON value (strings take quotes)");
      c = Make(Kind::WaitFor, w[1], seconds, lineNo, w[2]);
    } else if (verb == "dump") {
      needArgs(0);
      c = Make(Kind::Dump, "", 0, lineNo);
    } else if (verb == "quit") {
      needArgs(0);
      c = Make(Kind::Quit, "", 0, lineNo);
    } else {
      fail("unknown command '" + verb + "'");
    }
    script.commands_.push_back(c);
  }
  return script;
}

// An unreadable file, or one Files::ReadAll turns down, raises the same ParseError as a bad line,
// so callers have one kind of failure to catch.
InputScript InputScript::Load(const std::filesystem::path& file) {
  std::string why;
  const auto text = Files::ReadAll(file, kMaxFileBytes, &why);
  if (!text) throw ParseError("cannot read script " + file.string() + ": " + why);
  return Parse(*text);
}

InputScriptRunner::InputScriptRunner(InputScript script, Hooks hooks)
    : script_(std::move(script)), hooks_(std::move(hooks)) {}

// Tests the wait in progress and clears waiting_ once it is over. A timeout clears it too but sets
// quit_, so a caller has to look at quit_ again after a false result.
bool InputScriptRunner::Waiting() {
  if (!waiting_) return false;
  switch (waitKind_) {
    case Kind::Frames:
      // For "frames 3" Run sets the counter to 2 and the first frame follows at once. The next two
      // tests see 2 and 1 and allow a frame each; the one after sees 0 and ends the wait.
      waiting_ = framesLeft_-- > 0;
      break;
    case Kind::Wait:
      // The small tolerance keeps a sum of frame times that ends a hair below the target from
      // costing another frame.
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
    case Kind::WaitFor:
      // The state is tested before the deadline, so one reached just as time runs out still
      // counts. The deadline is in real time and passes even while game time stands still.
      waiting_ = !StateReached();
      if (waiting_ && Time::realtimeSinceStartup() > waitUntil_) {
        std::string msg = "script line " + std::to_string(waitLine_) + ": waitfor " + waitKey_ + " " + waitExpected_ +
                          " gave up: the state never showed it";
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

// The dotted key walks objects by name and arrays by index; numbers compare by value (1 equals 1.0).
bool InputScriptRunner::StateReached() const {
  // The state is collected anew at each test, and node points into this local copy.
  const nlohmann::json state = hooks_.state ? hooks_.state() : StateDump::Collect();
  const nlohmann::json* node = &state;
  // For "items.0" the parts are "items" and "0"; min turns a missing dot into the key's end, and
  // the start after it then ends the loop. An array index has at most eight digits, which keeps
  // stoul within range.
  for (size_t start = 0; start <= waitKey_.size();) {
    const size_t dot = std::min(waitKey_.find('.', start), waitKey_.size());
    const std::string part = waitKey_.substr(start, dot - start);
    if (node->is_object() && node->contains(part)) {
      node = &(*node)[part];
    } else if (node->is_array() && !part.empty() && part.size() < 9 &&
               part.find_first_not_of("0123456789") == std::string::npos && std::stoul(part) < node->size()) {
      node = &(*node)[std::stoul(part)];
    } else {
      return false;
    }
    start = dot + 1;
  }
  return *node == nlohmann::json::parse(waitExpected_);
}

// True asks the caller to run a frame and call again; false means the script is over. A script
// whose last command does not wait ends in the same call, so settings made after the last wait get
// no frame from this result.
bool InputScriptRunner::Advance() {
  if (quit_) return false;
  if (Waiting()) return true;
  // The wait may just have timed out, in which case no further command may run.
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
      // The command does not say whether its name is an axis or a button, so both are reset.
      Input::SetAxis(c.name, 0);
      Input::SetButton(c.name, false);
      break;
    case Kind::Press:
      Input::PressButton(c.name);
      break;
    case Kind::Click: {
      // The hook answers with an empty string on success and the reason otherwise; a missing hook
      // counts as a failure.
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
      // Real time may run to four times the wait plus a fixed slack: "wait 10" is given up after
      // 40 seconds and the slack. A game running slower than real time thus still gets through.
      waitRealLimit_ = Time::realtimeSinceStartup() + kWaitRealSlack + 4.0 * static_cast<double>(c.value);
      waitLine_ = c.line;
      break;
    case Kind::WaitReal:
      waiting_ = true, waitKind_ = Kind::WaitReal,
      waitUntil_ = Time::realtimeSinceStartup() + static_cast<double>(c.value);
      break;
    case Kind::Frames:
      // "frames 0" starts no wait, and the next command runs in the same call.
      waiting_ = c.value >= 1, waitKind_ = Kind::Frames, framesLeft_ = static_cast<long>(c.value) - 1;
      break;
    case Kind::Type: {
      std::string why = hooks_.type ? hooks_.type(c.name) : "no UI to type into";
      if (!why.empty()) {
        std::string msg = "script line " + std::to_string(c.line) + ": type: " + why;
        Log::Warning(msg);
        errors_.push_back(msg);
      }
      // Typing takes a frame, as the keyboard's text arrives with a frame's events.
      waiting_ = true, waitKind_ = Kind::Frames, framesLeft_ = 0;
      break;
    }
    case Kind::Touch: {
      // The last point of each finger is kept because "up" carries none and is reported where the
      // finger was. Parse admits only whole numbers from 0 to kMaxFinger, so the cast to an index
      // loses nothing.
      auto& at = fingerAt_[static_cast<size_t>(c.value)];
      if (c.name != "up") at = {c.x, c.y};
      if (hooks_.touch) hooks_.touch(c.name, static_cast<int>(c.value), at[0], at[1]);
      break;
    }
    case Kind::WaitFor:
      // These fields are set before Waiting is called below, since it reads the key, the value and
      // the deadline straight away.
      waitKey_ = c.name, waitExpected_ = c.expected, waitLine_ = c.line;
      waitUntil_ = Time::realtimeSinceStartup() + static_cast<double>(c.value);
      waiting_ = true, waitKind_ = Kind::WaitFor;
      Waiting();  // a state already reached lets the script go on at once
      break;
    case Kind::Dump:
      // Without a hook a dump does nothing and is not counted as an error, unlike a click or a
      // screenshot.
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
      // Stops the loop in Advance, so commands after this one do not run and no further frame is
      // asked for.
      quit_ = true;
      break;
  }
}

}  // namespace engine
