#pragma once
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// A line-based script that plays input into a running game, for checking behaviour from outside the
// process. One command a line; '#' starts a comment.
//   hold <axis> <value>   hold an axis ("hold Vertical 1")
//   hold <button>         hold a button until released ("hold Fire1")
//   release <name>        release an axis or button
//   press <button>        press a button for exactly one frame
//   click <path>          press and release a UI widget by its object path, as a pointer would
//   type <text>           type the rest of the line into the focused input field, as a keyboard would
//   touch down <finger> <x> <y>
//   touch move <finger> <x> <y>
//   touch up <finger>     a finger (0..9) lands, moves or lifts at screen pixels from the top-left corner,
//                         as a finger on the touch screen would; each finger is a pointer of its own
//   wait <seconds>        let game seconds pass; gives up (an error) when game time stands still for long
//   waitreal <seconds>    let real seconds pass, whatever the time scale
//   frames <n>            let n frames pass
//   waitfor <key> <value> <seconds>
//                         let frames pass until the observable state at the dotted key ("winScreen.shown")
//                         equals the JSON value; after that many real seconds without it, an error ends the run
//   dump                  print the observable game state as one JSON line on standard output
//   screenshot <file>     write the window's picture as it stands to a PNG file
//   quit                  stop here
class InputScript {
 public:
  struct Command {
    enum class Kind {
      HoldAxis,
      HoldButton,
      Release,
      Press,
      Click,
      Type,
      Touch,
      Wait,
      WaitReal,
      Frames,
      WaitFor,
      Dump,
      Screenshot,
      Quit
    };
    Kind kind = Kind::Dump;
    std::string name;
    float value = 0;
    int line = 0;
    std::string expected;  // waitfor: the JSON value the key must reach
    float x = 0, y = 0;    // touch: the screen point
  };
  static constexpr int kMaxFinger = 9;

  class ParseError : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  // Throws ParseError naming the line for anything it does not understand.
  static InputScript Parse(const std::string& text);
  // Reads a regular file of at most kMaxFileBytes; anything else is a ParseError saying why.
  static InputScript Load(const std::filesystem::path& file);
  static constexpr size_t kMaxFileBytes = size_t{4} << 20;

  const std::vector<Command>& commands() const { return commands_; }

 private:
  std::vector<Command> commands_;
};

// Plays a script one frame at a time: call Advance before each frame; it returns false once the script has
// ended. Clicks, dumps and screenshots go through the hooks, so the runner does not depend on the UI, the
// game or the window.
class InputScriptRunner {
 public:
  struct Hooks {
    std::function<std::string(const std::string& path)> click;  // returns "" on success, else why it failed
    std::function<void()> dump;
    std::function<std::string(const std::string& file)> screenshot;  // "" on success, else why it failed
    std::function<std::string(const std::string& text)> type;        // "" on success, else why it failed
    // What waitfor reads, the same state dump prints; without it, the sections components registered.
    std::function<nlohmann::json()> state;
    // phase "down", "move" or "up"; x, y in pixels from the top-left corner (an "up" where it was last)
    std::function<void(const std::string& phase, int finger, float x, float y)> touch = nullptr;
  };

  InputScriptRunner(InputScript script, Hooks hooks);
  bool Advance();
  bool finished() const { return next_ >= script_.commands().size() && !waiting_; }
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  bool Waiting();
  bool StateReached() const;
  void Run(const InputScript::Command& c);

  InputScript script_;
  Hooks hooks_;
  size_t next_ = 0;
  bool waiting_ = false;
  InputScript::Command::Kind waitKind_{};
  double waitUntil_ = 0;
  double waitRealLimit_ = 0;  // a game-time wait gives up at this real time
  int waitLine_ = 0;
  std::string waitKey_, waitExpected_;
  static constexpr double kWaitRealSlack = 30;
  long framesLeft_ = 0;
  std::array<std::array<float, 2>, InputScript::kMaxFinger + 1> fingerAt_{};  // where each finger last was
  bool quit_ = false;
  std::vector<std::string> errors_;
};

}  // namespace engine
