#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A push button: a press and a release on it (without dragging away into a scroll) raise onClick, when it
// is interactable.
class Button : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<> onClick;

  void OnPointerClick(PointerEventData& eventData) override;
  // Raises onClick as a click would, if the button is interactable and active.
  void Press();
};

}  // namespace engine
