/*
 * Turns SDL events into the game's virtual input and into UI pointer and text events. HandleEvent
 * mostly records what is held (keys, pad buttons, stick positions, the finger acting as stick),
 * while pointer moves, typed text, Backspace and Enter go straight to the EventSystem. Apply then
 * derives every axis and button from that held state and writes them under the Device source. It
 * must run after the frame's events, or the game sees the state of an earlier frame. ReleaseAll
 * empties the held state and applies it at once.
 */
#include "engine/input/window/SdlInput.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {
// Values inside the dead zone become 0 and the rest are not rescaled, so output jumps from 0 to
// 0.2: a raw 6000 is 0.18 and reads 0, while 8000 reads 0.24. The clamp is for -32768, which
// divides to slightly below -1.
constexpr float kStickDeadZone = 0.2f;
float Stick(Sint16 v) {
  float f = static_cast<float>(v) / 32767.f;
  if (std::abs(f) < kStickDeadZone) return 0;
  return std::fmax(-1.f, std::fmin(1.f, f));
}
// SDL counts y down from the top and the UI counts it up from the bottom: with h = 1080, y = 100
// becomes 980.
Vector2 Flip(float x, float y, int h) { return {x, static_cast<float>(h) - y}; }
}  // namespace

SdlInput::SdlInput() {
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive as touches only
  SDL_StartTextInput();
}

SdlInput::~SdlInput() {
  for (auto& [id, c] : controllers_) SDL_GameControllerClose(c);
}

// Controllers stay open, only their held state is dropped. A finger that was the stick loses that
// role, so its later motion is passed on as an ordinary pointer.
void SdlInput::ReleaseAll() {
  keys_.clear();
  padButtons_.clear();
  padX_ = padY_ = 0;
  stickFinger_ = -1;
  stickX_ = stickY_ = 0;
  mouseFire_ = false;
  Apply();
}

bool SdlInput::HandleEvent(const SDL_Event& e, int h) {
  switch (e.type) {
    case SDL_KEYDOWN:
      Input::SetDeviceInUse(Input::Device::KeyboardMouse);
      // Only this insert skips key repeats. Backspace and Enter below act on repeats too, so
      // holding Backspace keeps deleting.
      if (!e.key.repeat) keys_.insert(e.key.keysym.scancode);
      if (e.key.keysym.scancode == SDL_SCANCODE_BACKSPACE) EventSystem::Backspace();
      if (e.key.keysym.scancode == SDL_SCANCODE_RETURN || e.key.keysym.scancode == SDL_SCANCODE_KP_ENTER)
        EventSystem::Submit();
      return true;
    case SDL_KEYUP:
      keys_.erase(e.key.keysym.scancode);
      return true;
    case SDL_TEXTINPUT:
      EventSystem::TypeText(e.text.text);
      return true;
    case SDL_MOUSEBUTTONDOWN:
      // Mouse events that SDL makes up from touches are refused here, as the finger cases already
      // handle the same contact.
      if (e.button.which == SDL_TOUCH_MOUSEID) return false;
      Input::SetDeviceInUse(Input::Device::KeyboardMouse);
      if (e.button.button == SDL_BUTTON_LEFT) {
        Vector2 p = Flip(static_cast<float>(e.button.x), static_cast<float>(e.button.y), h);
        // The raycast comes before PointerDown, so it tests the UI as it stood at the press,
        // before any handler can change it.
        bool overUi = !EventSystem::RaycastAll(p).empty();
        EventSystem::PointerDown(p, 0);
        mouseFire_ = !overUi;
      }
      return true;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) return false;
      if (e.button.button == SDL_BUTTON_LEFT) {
        EventSystem::PointerUp(Flip(static_cast<float>(e.button.x), static_cast<float>(e.button.y), h), 0);
        mouseFire_ = false;
      }
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      EventSystem::PointerMove(Flip(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), h), 0);
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      if (e.type == SDL_FINGERDOWN) Input::SetDeviceInUse(Input::Device::Touch);
      int w = 0;
      SDL_Window* win = SDL_GetWindowFromID(e.tfinger.windowID);
      int wh = h;
      if (win) SDL_GL_GetDrawableSize(win, &w, &wh);
      // Finger coordinates are fractions of the window, so they are scaled by the drawable size,
      // and y is flipped to count up.
      Vector2 p{e.tfinger.x * static_cast<float>(w), (1 - e.tfinger.y) * static_cast<float>(wh)};
      // Pointer 0 is the mouse, so fingers are shifted to start at 1: finger 0 becomes 1 and
      // finger 63 becomes 64.
      int id = 1 + static_cast<int>(e.tfinger.fingerId % 64);
      // The first finger to land in the left half, clear of UI, becomes the stick, centred where
      // it touched. Until it lifts, its events stop here and never reach the UI; other fingers
      // remain pointers.
      if (e.type == SDL_FINGERDOWN && stickFinger_ < 0 && p.x < w * 0.5f && EventSystem::RaycastAll(p).empty()) {
        stickFinger_ = id;
        stickOriginX_ = p.x, stickOriginY_ = p.y;
        stickX_ = stickY_ = 0;
        return true;
      }
      if (id == stickFinger_) {
        if (e.type == SDL_FINGERUP) {
          stickFinger_ = -1;
          stickX_ = stickY_ = 0;
        } else {
          // Full deflection is 8% of the height: at 1000 pixels the radius is 80, so a 40 pixel
          // drag gives 0.5. Longer drags keep their direction at length 1: (80, 60) gives (1,
          // 0.75), length 1.25, scaled to (0.8, 0.6).
          float radius = std::max(1.f, 0.08f * static_cast<float>(wh));
          float dx = (p.x - stickOriginX_) / radius, dy = (p.y - stickOriginY_) / radius;
          float len = std::sqrt(dx * dx + dy * dy);
          if (len > 1) dx /= len, dy /= len;
          stickX_ = dx, stickY_ = dy;
        }
        return true;
      }
      if (e.type == SDL_FINGERDOWN)
        EventSystem::PointerDown(p, id);
      else if (e.type == SDL_FINGERUP)
        EventSystem::PointerUp(p, id);
      else
        EventSystem::PointerMove(p, id);
      return true;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device, which is a device index, but for a removed one it is the instance id.
      // The map is therefore keyed by the instance id read from the opened controller.
      if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which))
        controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = controllers_.find(e.cdevice.which); it != controllers_.end()) {
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
      }
      return true;
    case SDL_CONTROLLERAXISMOTION:
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) padX_ = Stick(e.caxis.value);
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) padY_ = -Stick(e.caxis.value);  // stick up is negative
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
      Input::SetDeviceInUse(Input::Device::Gamepad);
      padButtons_.insert(e.cbutton.button);
      return true;
    case SDL_CONTROLLERBUTTONUP:
      padButtons_.erase(e.cbutton.button);
      return true;
    default:
      return false;
  }
}

void SdlInput::Apply() {
  auto pad = [&](int b) { return padButtons_.count(b) > 0; };
  float x = 0, y = 0;
  if (Key(SDL_SCANCODE_RIGHT) || Key(SDL_SCANCODE_D) || pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) x += 1;
  if (Key(SDL_SCANCODE_LEFT) || Key(SDL_SCANCODE_A) || pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT)) x -= 1;
  if (Key(SDL_SCANCODE_UP) || Key(SDL_SCANCODE_W) || pad(SDL_CONTROLLER_BUTTON_DPAD_UP)) y += 1;
  if (Key(SDL_SCANCODE_DOWN) || Key(SDL_SCANCODE_S) || pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN)) y -= 1;
  // Keys and d-pad win over the sticks, per axis. Opposite keys cancel to 0 and so let the stick
  // through. A finger on the touch stick hides the pad's stick even while centred.
  if (x == 0) x = stickFinger_ >= 0 ? stickX_ : padX_;
  if (y == 0) y = stickFinger_ >= 0 ? stickY_ : padY_;
  Input::SetAxis("Horizontal", x, Input::Source::Device);
  Input::SetAxis("Vertical", y, Input::Source::Device);
  Input::SetButton("Jump", Key(SDL_SCANCODE_SPACE) || pad(SDL_CONTROLLER_BUTTON_A), Input::Source::Device);
  Input::SetButton("Fire1",
                   Key(SDL_SCANCODE_LCTRL) || Key(SDL_SCANCODE_F) || mouseFire_ || pad(SDL_CONTROLLER_BUTTON_X),
                   Input::Source::Device);
  Input::SetButton("Sprint",
                   Key(SDL_SCANCODE_LSHIFT) || Key(SDL_SCANCODE_RSHIFT) || pad(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER),
                   Input::Source::Device);
  Input::SetButton("Cancel",
                   Key(SDL_SCANCODE_ESCAPE) || pad(SDL_CONTROLLER_BUTTON_B) || pad(SDL_CONTROLLER_BUTTON_BACK),
                   Input::Source::Device);
  Input::SetButton("Flying", Key(SDL_SCANCODE_E) || pad(SDL_CONTROLLER_BUTTON_Y), Input::Source::Device);
}

}  // namespace engine
