#include "engine/input/window/SdlInput.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {
constexpr float kStickDeadZone = 0.2f;
float Stick(Sint16 v) {
  float f = static_cast<float>(v) / 32767.f;
  if (std::abs(f) < kStickDeadZone) return 0;
  return std::fmax(-1.f, std::fmin(1.f, f));
}
Vector2 Flip(float x, float y, int h) { return {x, static_cast<float>(h) - y}; }
}  // namespace

SdlInput::SdlInput() {
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive as touches only
  SDL_StartTextInput();
  Input::SetTouchScreenPresent(SDL_GetNumTouchDevices() > 0);
}

SdlInput::~SdlInput() {
  for (auto& [id, c] : controllers_) SDL_GameControllerClose(c);
}

void SdlInput::ReleaseAll() {
  keys_.clear();
  padButtons_.clear();
  padX_ = padY_ = padLookX_ = padLookY_ = 0;
  mouseFire_ = mouseLook_ = false;
  Apply();
}

bool SdlInput::HandleEvent(const SDL_Event& e, int h) {
  switch (e.type) {
    case SDL_KEYDOWN:
      Input::NoteDeviceUsed(Input::Device::KeyboardMouse);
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
      if (e.button.which == SDL_TOUCH_MOUSEID) return false;
      Input::NoteDeviceUsed(Input::Device::KeyboardMouse);
      if (e.button.button == SDL_BUTTON_RIGHT) mouseLook_ = true;
      if (e.button.button == SDL_BUTTON_LEFT) {
        Vector2 p = Flip(static_cast<float>(e.button.x), static_cast<float>(e.button.y), h);
        bool overUi = !EventSystem::RaycastAll(p).empty();
        EventSystem::PointerDown(p, 0);
        mouseFire_ = !overUi;
      }
      return true;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) return false;
      if (e.button.button == SDL_BUTTON_RIGHT) mouseLook_ = false;
      if (e.button.button == SDL_BUTTON_LEFT) {
        EventSystem::PointerUp(Flip(static_cast<float>(e.button.x), static_cast<float>(e.button.y), h), 0);
        mouseFire_ = false;
      }
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      if (mouseLook_) {
        Input::AddDelta("Mouse X", static_cast<float>(e.motion.xrel));
        Input::AddDelta("Mouse Y", static_cast<float>(-e.motion.yrel));  // up is positive, as on screen
      }
      EventSystem::PointerMove(Flip(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), h), 0);
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      int w = 0;
      SDL_Window* win = SDL_GetWindowFromID(e.tfinger.windowID);
      int wh = h;
      if (win) SDL_GL_GetDrawableSize(win, &w, &wh);
      Vector2 p{e.tfinger.x * static_cast<float>(w), (1 - e.tfinger.y) * static_cast<float>(wh)};
      int id = kFirstFingerPointer + static_cast<int>(e.tfinger.fingerId % 64);
      Input::NoteDeviceUsed(Input::Device::Touch);
      if (e.type == SDL_FINGERDOWN)
        EventSystem::PointerDown(p, id);
      else if (e.type == SDL_FINGERUP)
        EventSystem::PointerUp(p, id);
      else
        EventSystem::PointerMove(p, id);
      return true;
    }
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which))
        controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = controllers_.find(e.cdevice.which); it != controllers_.end()) {
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
      }
      return true;
    case SDL_CONTROLLERAXISMOTION: {
      const float v = Stick(e.caxis.value);
      if (v != 0) Input::NoteDeviceUsed(Input::Device::Gamepad);
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) padX_ = v;
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) padY_ = -v;  // stick up is negative
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTX) padLookX_ = v;
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY) padLookY_ = -v;
      return true;
    }
    case SDL_MOUSEWHEEL:
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
      Input::AddDelta("Mouse ScrollWheel", e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -static_cast<float>(e.wheel.y)
                                                                                       : static_cast<float>(e.wheel.y));
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
      Input::NoteDeviceUsed(Input::Device::Gamepad);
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
  if (x == 0) x = padX_;
  if (y == 0) y = padY_;
  Input::SetAxis("Horizontal", x, Input::Source::Device);
  Input::SetAxis("Vertical", y, Input::Source::Device);
  Input::SetAxis("Camera Horizontal", padLookX_, Input::Source::Device);
  Input::SetAxis("Camera Vertical", padLookY_, Input::Source::Device);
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
