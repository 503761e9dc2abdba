#pragma once
#include <map>
#include <set>

union SDL_Event;
struct _SDL_GameController;

namespace engine {

// Feeds the virtual input from SDL: the keyboard (arrows / WASD -> "Horizontal" / "Vertical", Space ->
// "Jump", left Ctrl, F or the left mouse button -> "Fire1", Shift -> "Sprint", Escape -> "Cancel", E ->
// "Flying"), game controllers (left stick and d-pad, A jump, X fire, B cancel, right shoulder sprint), and
// the mouse and touches as UI pointer events, with typed text going to the focused input field. A mouse
// press that lands on a UI widget does not fire. A finger that goes down on the left half of the screen
// away from any widget becomes an on-screen joystick: its offset from where it landed (full at 8% of the
// screen height) drives "Horizontal" / "Vertical" until it lifts.
class SdlInput {
 public:
  SdlInput();
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Returns true when it used the event.
  bool HandleEvent(const SDL_Event& event, int screenHeight);
  // Recomputes the axes and held buttons from what is held now; call once per frame after the events.
  void Apply();
  // Releases everything (the window lost focus).
  void ReleaseAll();

 private:
  bool Key(int scancode) const { return keys_.count(scancode) > 0; }
  std::set<int> keys_;
  bool mouseFire_ = false;
  std::map<int, _SDL_GameController*> controllers_;  // by joystick instance id
  float padX_ = 0, padY_ = 0;
  int stickFinger_ = -1;  // pointer id of the joystick finger, -1 when none
  float stickOriginX_ = 0, stickOriginY_ = 0, stickX_ = 0, stickY_ = 0;
  std::set<int> padButtons_;
};

}  // namespace engine
