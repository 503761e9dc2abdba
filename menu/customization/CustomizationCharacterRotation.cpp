/*
 * Turns the model by a coroutine that starts on a press and is stopped on a release.
 * StartRotationCr holds the one that runs, or 0.
 */
#include "menu/customization/CustomizationCharacterRotation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "menu/customization/EventTriggerCallbacks.h"

namespace Quorvane::Menu::Customization {

void CustomizationCharacterRotation::Awake() {
  for (Utils::EventTriggerCallbacks* b : {rightButton, leftButton})
    if (b) b->Pressed.Add(this, &CustomizationCharacterRotation::RotateButtonStateChanged);
}

void CustomizationCharacterRotation::OnDestroy() {
  // The buttons can outlive this component and must not call it then.
  for (Utils::EventTriggerCallbacks* b : {rightButton, leftButton})
    if (b) b->Pressed.Remove(this, &CustomizationCharacterRotation::RotateButtonStateChanged);
}

void CustomizationCharacterRotation::StopRotation() {
  if (StartRotationCr) StopCoroutine(StartRotationCr);
  StartRotationCr = 0;
}

void CustomizationCharacterRotation::RotateButtonStateChanged(Utils::EventTriggerCallbacks* button, bool pressed) {
  if (button != rightButton && button != leftButton) return;
  // Stopping first keeps to one rotation at a time: pressing left while right is held turns the
  // model left's way, and releasing either button then stops it.
  StopRotation();
  if (!pressed) return;
  StartRotationCr = StartCoroutine(StartRotation(button == rightButton ? Rotate::Conterclockwise : Rotate::Clockwise));
}

engine::Routine CustomizationCharacterRotation::StartRotation(Rotate direction) {
  while (true) {
    // The step is the fixed one, not the frame's: the preview turns at the same rate while time is stopped.
    const float step = rotationSpeed * engine::Time::kFixedDeltaTime;
    // One step per frame about the y axis, positive for the right button. Without a model the loop
    // idles on.
    if (rotationObj) rotationObj->Rotate({0, direction == Rotate::Conterclockwise ? step : -step, 0}, false);
    co_await engine::NextFrame();
  }
}

}  // namespace Quorvane::Menu::Customization
