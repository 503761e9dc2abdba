#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Quorvane::Utils {
class EventTriggerCallbacks;
}

namespace Quorvane::Menu::Customization {

// Turns the preview model while one of its two buttons is held, also while game time is stopped.
class CustomizationCharacterRotation : public engine::Component {
 public:
  enum class Rotate { Clockwise = 0, Conterclockwise = 1 };

  engine::Transform* rotationObj = nullptr;
  float rotationSpeed = 90;  // degrees per fixed step's worth of time, scaled by the step
  Utils::EventTriggerCallbacks* rightButton = nullptr;
  Utils::EventTriggerCallbacks* leftButton = nullptr;
  engine::RoutineId StartRotationCr = 0;

  void RotateButtonStateChanged(Utils::EventTriggerCallbacks* button, bool pressed);
  engine::Routine StartRotation(Rotate direction);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void StopRotation();
};

}  // namespace Quorvane::Menu::Customization
