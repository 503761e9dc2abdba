#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace Quorvane::Autoplay {

// Gets the bot through the windows a player would click away: the start-up canvas and its reminders, the
// menu's play button, and in the game the level-up, message, win, game-over (restart), pause and map
// windows. Each press goes through the event system's hit test, so a covered or not yet usable button is
// simply tried again a moment later.
class WindowCloser {
 public:
  struct Rule {
    std::string window;  // shown while this object is active in the hierarchy
    std::string button;  // what a player presses to move on
  };

  // The windows of the start-up canvas, the menu and the game scene, in the order they are tried.
  static std::vector<Rule> DefaultRules();

  WindowCloser() : rules_(DefaultRules()) {}
  explicit WindowCloser(std::vector<Rule> rules) : rules_(std::move(rules)) {}

  // Windows another part of the bot is working in; they are left open while this says so.
  std::function<bool(const engine::GameObject& window)> keepOpen;

  // Looks at the windows once per `retrySeconds` of real time and presses the button of the first shown
  // one that takes the press. True while any of them shows (as last seen), so the pilot keeps its hands
  // off the stick.
  bool Step(float unscaledDelta);

  int clicks = 0;  // presses that reached their button
  float retrySeconds = 0.25f;

 private:
  std::vector<Rule> rules_;
  float sinceTry_ = 1e9f;
  bool shown_ = false;
};

}  // namespace Quorvane::Autoplay
