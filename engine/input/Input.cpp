#include "engine/input/Input.h"

#include <array>
#include <cmath>
#include <map>
#include <string>

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {

struct Axis {
  std::array<float, Input::kSourceCount> raw{};  // as fed, per source
  float target = 0;                              // raw as of this frame
  float smoothed = 0;
};
struct Button {
  std::array<bool, Input::kSourceCount> held{};
  bool pulse = false;
  bool down = false, prevDown = false;
};
struct InputState {
  std::map<std::string, Axis, std::less<>> axes;
  std::map<std::string, Button, std::less<>> buttons;
};
InputState& State() {
  static InputState s;
  return s;
}
template <class M>
auto& Slot(M& map, std::string_view name) {
  auto it = map.find(name);
  if (it == map.end()) it = map.emplace(std::string(name), typename M::mapped_type{}).first;
  return it->second;
}
constexpr float kSensitivity = 3.f;

}  // namespace

float Input::GetAxis(std::string_view axis) {
  InputSystem::Ensure();
  auto it = State().axes.find(axis);
  return it == State().axes.end() ? 0.f : it->second.smoothed;
}

float Input::GetAxisRaw(std::string_view axis) {
  InputSystem::Ensure();
  auto it = State().axes.find(axis);
  return it == State().axes.end() ? 0.f : it->second.target;
}

bool Input::GetButton(std::string_view button) {
  InputSystem::Ensure();
  auto it = State().buttons.find(button);
  return it != State().buttons.end() && it->second.down;
}

bool Input::GetButtonDown(std::string_view button) {
  InputSystem::Ensure();
  auto it = State().buttons.find(button);
  return it != State().buttons.end() && it->second.down && !it->second.prevDown;
}

bool Input::GetButtonUp(std::string_view button) {
  InputSystem::Ensure();
  auto it = State().buttons.find(button);
  return it != State().buttons.end() && !it->second.down && it->second.prevDown;
}

void Input::SetAxis(std::string_view axis, float value, Source source) {
  InputSystem::Ensure();  // before writing: a new input system starts from a clean state
  Slot(State().axes, axis).raw[static_cast<size_t>(source)] = std::fmax(-1.f, std::fmin(1.f, value));
}

void Input::SetButton(std::string_view button, bool held, Source source) {
  InputSystem::Ensure();
  Slot(State().buttons, button).held[static_cast<size_t>(source)] = held;
}
void Input::PressButton(std::string_view button) {
  InputSystem::Ensure();
  Slot(State().buttons, button).pulse = true;
}
void Input::Reset() { State() = InputState{}; }

void Input::BeginFrame(float dt) {
  for (auto& [name, a] : State().axes) {
    a.target = 0;
    for (float v : a.raw)
      if (std::fabs(v) > std::fabs(a.target)) a.target = v;
    if (a.target != 0 && a.smoothed != 0 && (a.target > 0) != (a.smoothed > 0)) a.smoothed = 0;  // snap
    float step = kSensitivity * dt;
    if (std::fabs(a.target - a.smoothed) <= step)
      a.smoothed = a.target;
    else
      a.smoothed += a.target > a.smoothed ? step : -step;
  }
  for (auto& [name, b] : State().buttons) {
    b.prevDown = b.down;
    b.down = b.pulse;
    for (bool h : b.held) b.down = b.down || h;
    b.pulse = false;
  }
}

InputSystem::InputSystem() { Input::Reset(); }
void InputSystem::FrameStart() { Input::BeginFrame(Time::unscaledDeltaTime()); }
void InputSystem::Ensure() {
  if (Engine* e = Engine::Current()) e->System<InputSystem>();
}

namespace {
Input::Device gDeviceInUse = Input::Device::KeyboardMouse;
}  // namespace

Input::Device Input::DeviceInUse() { return gDeviceInUse; }
void Input::SetDeviceInUse(Device device) { gDeviceInUse = device; }

}  // namespace engine
