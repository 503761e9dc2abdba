/*
 * Reports presses on a button through the Pressed event, true for down and false for up, after the
 * base trigger has handled the pointer event.
 */
#include "menu/customization/EventTriggerCallbacks.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace Quorvane::Utils {

void EventTriggerCallbacks::Awake() { button = GetComponent<engine::Button>(); }

void EventTriggerCallbacks::OnPointerDown(engine::PointerEventData& e) {
  EventTrigger::OnPointerDown(e);
  Pressed.Invoke(this, true);
}

void EventTriggerCallbacks::OnPointerUp(engine::PointerEventData& e) {
  EventTrigger::OnPointerUp(e);
  Pressed.Invoke(this, false);
}

}  // namespace Quorvane::Utils
