#include "game/JoystickTouchArea.h"

#include "engine/core/GameObject.h"

namespace Quorvane::Utils {

void JoystickTouchArea::OnPointerDown(engine::PointerEventData& eventData) {
  if (finger_ != kNoFinger && finger_ != eventData.pointerId) return;
  finger_ = eventData.pointerId;
  engine::Vector3 at(eventData.position.x, eventData.position.y, 0);
  // The background first: the stick often sits on it and would be carried off by a later move.
  if (backJoystick) backJoystick->SetPosition(at);
  if (joystick) {
    if (engine::Transform* stick = joystick->StickTransform()) stick->SetPosition(at);
    joystick->SetStartPosition(at);
  }
}

void JoystickTouchArea::OnDrag(engine::PointerEventData& eventData) {
  if (eventData.pointerId != finger_) return;
  if (joystick) joystick->OnDrag(eventData);
}

void JoystickTouchArea::OnPointerUp(engine::PointerEventData& eventData) {
  if (eventData.pointerId != finger_) return;
  finger_ = kNoFinger;
  if (joystick) joystick->OnPointerUp(eventData);
}

}  // namespace Quorvane::Utils
