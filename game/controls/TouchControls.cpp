/*
 * Decides whether the on-screen controls show, from the setting and the last device used, and
 * reports their state to the state dump. Refresh applies the decision; it runs on enabling, on
 * each device change and on every update. The device subscription lasts from OnEnable to
 * OnDisable, the dump section from Awake to OnDestroy.
 */
#include "game/controls/TouchControls.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/StateDump.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/controls/OnScreenStick.h"
#include "game/controls/TouchButton.h"
#include "game/controls/TouchControlsSetting.h"

namespace Quorvane::Game::Controls {
namespace {

constexpr const char* kDumpSection = "touchControls";

// A widget's rectangle as scripts count screen pixels: x, y of the top-left corner, width, height.
nlohmann::json ScreenRect(const engine::GameObject* object) {
  auto* rt = object ? object->GetComponent<engine::RectTransform>() : nullptr;
  if (!rt) return nullptr;
  const engine::UiRect r = rt->WorldRect();
  // UI rectangles count y upwards, so the top edge is flipped: on a 720 pixel high screen a yMax
  // of 330 becomes y = 390.
  return {r.x, static_cast<float>(engine::Screen::height()) - r.yMax(), r.width, r.height};
}

}  // namespace

bool TouchControls::ShouldShow() {
  using Device = engine::Input::Device;
  const TouchControlsSetting::Mode mode = TouchControlsSetting::Current();
  if (mode == TouchControlsSetting::Mode::Off) return false;
  // The last device outranks the On setting, so a keyboard or gamepad hides the controls even
  // then. On and Auto differ only while no device has been used yet.
  switch (engine::Input::lastDeviceUsed()) {
    case Device::Touch:
      return true;
    case Device::KeyboardMouse:
    case Device::Gamepad:
      return false;
    case Device::None:
      break;
  }
  return mode == TouchControlsSetting::Mode::On || engine::Input::touchScreenPresent();
}

bool TouchControls::shown() const { return controls && controls->activeSelf(); }

void TouchControls::Awake() {
  // The callback keeps a raw `this`, so the section has to be unregistered before the component is
  // gone.
  engine::StateDump::Register(kDumpSection, [this] {
    nlohmann::json buttonState = nlohmann::json::object();
    for (const TouchButton* b : buttons)
      buttonState[b->button] = {{"held", b->held()}, {"rect", ScreenRect(b->gameObject())}};
    nlohmann::json stickState = nullptr;
    if (stick)
      stickState = {
          {"value", {stick->value().x, stick->value().y}},
          {"area", ScreenRect(stick->transform()->parent() ? stick->transform()->parent()->gameObject() : nullptr)}};
    return nlohmann::json{{"mode", TouchControlsSetting::NameOf(TouchControlsSetting::Current())},
                          {"shown", shown()},
                          {"stick", stickState},
                          {"buttons", buttonState}};
  });
}

void TouchControls::OnEnable() {
  // Raised as the finger lands, before it reaches the UI: the controls must be there to take it.
  deviceToken_ = engine::Input::DeviceChanged().Add([this](engine::Input::Device) { Refresh(); });
  // A device may have been used before the subscription, so the current state is applied at once.
  Refresh();
}

void TouchControls::Update() { Refresh(); }  // the setting may change from the settings screen

void TouchControls::OnDisable() { engine::Input::DeviceChanged().Remove(deviceToken_); }

void TouchControls::OnDestroy() { engine::StateDump::Unregister(kDumpSection); }

void TouchControls::Refresh() {
  const bool show = ShouldShow();
  // SetActive is called only on a real change, as this runs every frame.
  if (controls && controls->activeSelf() != show) controls->SetActive(show);
}

}  // namespace Quorvane::Game::Controls
