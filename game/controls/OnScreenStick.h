#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/JoystickTouchArea.h"

namespace Quorvane::Game::Controls {

// The on-screen movement stick: while a finger drags it, the knob follows the finger up to `radius` from
// the start position and the axes "Horizontal" / "Vertical" follow the knob's offset (full at the rim);
// released, the knob comes back to the start and the axes go to 0. The touch area says where it starts.
class OnScreenStick : public engine::Component, public Utils::VirtualJoystick {
 public:
  engine::Transform* knob = nullptr;  // set in the scene
  float radius = 70;                  // canvas units from the centre to full tilt
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";

  engine::Transform* StickTransform() const override { return knob; }
  void SetStartPosition(const engine::Vector3& position) override { start_ = position; }
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;

  engine::Vector2 value() const { return value_; }

 protected:
  void OnDisable() override;  // hidden while held: the animal stops

 private:
  void Write(engine::Vector2 value);
  engine::Vector3 start_{0};
  engine::Vector2 value_{0};
};

}  // namespace Quorvane::Game::Controls
