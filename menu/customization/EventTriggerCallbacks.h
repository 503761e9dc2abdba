#pragma once
#include "engine/core/Event.h"
#include "engine/ui/EventTrigger.h"

namespace engine {
class Button;
}

namespace Quorvane::Utils {

// A press-and-hold button: tells whether a pointer is down on it.
class EventTriggerCallbacks : public engine::EventTrigger {
 public:
  engine::Event<EventTriggerCallbacks*, bool> Pressed;
  engine::Button* button = nullptr;  // the button on the same object

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

 protected:
  void Awake() override;
};

}  // namespace Quorvane::Utils
