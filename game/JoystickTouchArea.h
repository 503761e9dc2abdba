#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"

namespace Quorvane::Utils {

// What the touch area needs of the virtual input's on-screen stick: the stick moves its knob and sets the
// axes "Horizontal" and "Vertical" from the knob's offset to its start position while dragged, and
// recentres and zeroes them when released.
class VirtualJoystick : public engine::IDragHandler, public engine::IPointerUpHandler {
 public:
  virtual engine::Transform* StickTransform() const = 0;
  virtual void SetStartPosition(const engine::Vector3& position) = 0;
};

// Turns a screen area into a floating movement stick: wherever a finger goes down in the area, the stick
// and its background jump there, and the finger's drag and release work the stick from that point.
class JoystickTouchArea : public engine::Component,
                          public engine::IPointerDownHandler,
                          public engine::IInitializePotentialDragHandler,
                          public engine::IDragHandler,
                          public engine::IPointerUpHandler {
 public:
  VirtualJoystick* joystick = nullptr;        // set in the scene
  engine::Transform* backJoystick = nullptr;  // the stick's background picture; set in the scene

  // The stick is not told about the press itself: it starts from the finger's point.
  void OnPointerDown(engine::PointerEventData& eventData) override;
  // The knob follows the finger from its first pixel of travel, with no drag threshold.
  void OnInitializePotentialDrag(engine::PointerEventData& eventData) override { eventData.useDragThreshold = false; }
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;

 protected:
  void OnDisable() override { finger_ = kNoFinger; }  // a hidden area gets no release for its finger

 private:
  // One finger works the stick at a time: a second finger landing in the area is ignored until it lifts.
  int finger_ = kNoFinger;
  static constexpr int kNoFinger = -1;
};

}  // namespace Quorvane::Utils
