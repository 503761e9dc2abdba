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
// press that lands on a UI widget does not fire. Each finger is a pointer of its own (ids from
// kFirstFingerPointer), so the on-screen stick and buttons work at once. Looking around: dragging with
// the right mouse button adds "Mouse X" / "Mouse Y" (pixels), the wheel "Mouse ScrollWheel" (steps), the
// pad's right stick holds "Camera Horizontal" / "Camera Vertical". Every key, button and finger notes the
// kind of device in use (Input::NoteDeviceUsed) before it is handled.
class SdlInput {
 public:
  SdlInput();
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  static constexpr int kFirstFingerPointer = 1;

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
  bool mouseLook_ = false;                           // the right button drags the view
  std::map<int, _SDL_GameController*> controllers_;  // by joystick instance id
  float padX_ = 0, padY_ = 0, padLookX_ = 0, padLookY_ = 0;
  std::set<int> padButtons_;
};

}  // namespace engine
