/*
 * Holds named axes, buttons and deltas fed by several sources, and turns them into values that
 * stay fixed for a whole frame. The setters store only raw input; BeginFrame folds it into what
 * the getters read, so a change shows from the next BeginFrame on. InputSystem clears the state
 * when constructed and calls BeginFrame at each FrameStart. Setting an unknown name creates its
 * entry, while reading one gives zero or false and creates nothing.
 */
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
// Each source holds the button separately, so one letting go does not release it while another
// still holds it. A pulse is a press that needs no release.
struct Button {
  std::array<bool, Input::kSourceCount> held{};
  bool pulse = false;
  bool down = false, prevDown = false;
};
struct Delta {
  float pending = 0;  // added since the frame started
  float frame = 0;    // what this frame reads
};
struct InputState {
  // std::less<> allows lookup by string_view without building a std::string for each read.
  std::map<std::string, Axis, std::less<>> axes;
  std::map<std::string, Button, std::less<>> buttons;
  std::map<std::string, Delta, std::less<>> deltas;
  Input::Device lastDevice = Input::Device::None;
};
// A property of the machine, not of one run of the engine: kept apart from the state Reset clears.
bool& TouchScreen() {
  static bool present = false;
  return present;
}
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
// In units per second: at this rate an axis takes a third of a second from 0 to 1.
constexpr float kSensitivity = 3.f;

}  // namespace

float Input::GetAxis(std::string_view axis) {
  auto it = State().axes.find(axis);
  return it == State().axes.end() ? 0.f : it->second.smoothed;
}

float Input::GetAxisRaw(std::string_view axis) {
  auto it = State().axes.find(axis);
  return it == State().axes.end() ? 0.f : it->second.target;
}

bool Input::GetButton(std::string_view button) {
  auto it = State().buttons.find(button);
  return it != State().buttons.end() && it->second.down;
}

bool Input::GetButtonDown(std::string_view button) {
  auto it = State().buttons.find(button);
  return it != State().buttons.end() && it->second.down && !it->second.prevDown;
}

bool Input::GetButtonUp(std::string_view button) {
  auto it = State().buttons.find(button);
  return it != State().buttons.end() && !it->second.down && it->second.prevDown;
}

// Overwrites only this source's slot, clamped to -1..1. The value stays in force until the same
// source sets another, so a source must send 0 when it is let go.
void Input::SetAxis(std::string_view axis, float value, Source source) {
  Slot(State().axes, axis).raw[static_cast<size_t>(source)] = std::fmax(-1.f, std::fmin(1.f, value));
}

void Input::SetButton(std::string_view button, bool held, Source source) {
  Slot(State().buttons, button).held[static_cast<size_t>(source)] = held;
}
void Input::PressButton(std::string_view button) { Slot(State().buttons, button).pulse = true; }
void Input::Reset() { State() = InputState{}; }

// Amounts add up until the next frame and are not clamped: 3 and then 4 read as 7.
void Input::AddDelta(std::string_view axis, float amount) { Slot(State().deltas, axis).pending += amount; }

float Input::GetDelta(std::string_view axis) {
  auto it = State().deltas.find(axis);
  return it == State().deltas.end() ? 0.f : it->second.frame;
}

Event<Input::Device>& Input::DeviceChanged() {
  static Event<Device> changed;
  return changed;
}

void Input::NoteDeviceUsed(Device device) {
  if (State().lastDevice == device) return;
  // Stored before the event fires, so a listener that asks lastDeviceUsed already gets the new
  // device.
  State().lastDevice = device;
  DeviceChanged().Invoke(device);
}

Input::Device Input::lastDeviceUsed() { return State().lastDevice; }
bool Input::touchScreenPresent() { return TouchScreen(); }
void Input::SetTouchScreenPresent(bool present) { TouchScreen() = present; }

void Input::BeginFrame(float dt) {
  for (auto& [name, a] : State().axes) {
    a.target = 0;
    for (float v : a.raw)
      if (std::fabs(v) > std::fabs(a.target)) a.target = v;
    if (a.target != 0 && a.smoothed != 0 && (a.target > 0) != (a.smoothed > 0)) a.smoothed = 0;  // snap
    // With dt 0.02 the step is 0.06: going from 0 to 1 takes 16 full steps to 0.96, and the 17th
    // lands exactly on the target instead of overshooting.
    float step = kSensitivity * dt;
    if (std::fabs(a.target - a.smoothed) <= step)
      a.smoothed = a.target;
    else
      a.smoothed += a.target > a.smoothed ? step : -step;
  }
  for (auto& [name, d] : State().deltas) {
    d.frame = d.pending;
    d.pending = 0;
  }
  for (auto& [name, b] : State().buttons) {
    // The old state must be saved before down is worked out, as GetButtonDown and GetButtonUp
    // compare the two. A pulse alone gives one frame down, then one frame that reads as up.
    b.prevDown = b.down;
    b.down = b.pulse;
    for (bool h : b.held) b.down = b.down || h;
    b.pulse = false;
  }
}

InputSystem::InputSystem() { Input::Reset(); }
// Unscaled time keeps the smoothing at its normal speed when the game's time is slowed or stopped.
void InputSystem::FrameStart() { Input::BeginFrame(Time::unscaledDeltaTime()); }

}  // namespace engine
