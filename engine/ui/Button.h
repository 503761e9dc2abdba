#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A push button: a press and a release on it (without dragging away into a scroll) raise onClick, when it
// is interactable.
class Button : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<> onClick;
  // Raised by every button as it is pressed, before its own listeners: one place for a click sound.
  static inline Event<> anyPressed;

  void OnPointerClick(PointerEventData& eventData) override;
  // Raises onClick as a click would, if the button is interactable and active.
  void Press();
};

}  // namespace engine
