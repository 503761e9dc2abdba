/*
 * Turns pointer, selection and interactable flags into a tint on the target graphic. The event
 * handlers change a flag and call UpdateVisual, which asks currentSelectionState which colour
 * applies. A press also selects the object through EventSystem, and a widget that is disabled or
 * made non-interactable gives that selection up.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::SetInteractable(bool v) {
  if (interactable_ == v) return;
  interactable_ = v;
  if (!v && EventSystem::currentSelectedGameObject() == gameObject()) EventSystem::SetSelectedGameObject(nullptr);
  UpdateVisual();
}

bool Selectable::IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

Graphic* Selectable::targetGraphic() const {
  if (Graphic* g = targetGraphic_.Get()) return g;
  return GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* g) {
  targetGraphic_ = g;
  UpdateVisual();
}

void Selectable::SetTransition(Transition t) {
  transition_ = t;
  UpdateVisual();
}

void Selectable::SetColors(const ColorBlock& c) {
  colors_ = c;
  UpdateVisual();
}

// The order of the tests is the priority. A widget that stays selected after a click therefore
// shows the selected colour, not the highlighted one, while the pointer is still over it.
Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (isPointerDown_) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (isPointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::UpdateVisual() {
  Graphic* g = targetGraphic();
  if (!g) return;
  if (transition_ != Transition::ColorTint) {
    // Replaces whatever tint an earlier ColorTint transition left on the graphic.
    g->SetTint(Color::White());
    return;
  }
  Color c = colors_.normalColor;
  switch (currentSelectionState()) {
    case SelectionState::Normal:
      c = colors_.normalColor;
      break;
    case SelectionState::Highlighted:
      c = colors_.highlightedColor;
      break;
    case SelectionState::Pressed:
      c = colors_.pressedColor;
      break;
    case SelectionState::Selected:
      c = colors_.selectedColor;
      break;
    case SelectionState::Disabled:
      c = colors_.disabledColor;
      break;
  }
  // The multiplier scales alpha too: 0.5 turns the default disabled alpha of 0.502 into 0.251.
  float m = colors_.colorMultiplier;
  g->SetTint({c.r * m, c.g * m, c.b * m, c.a * m});
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  EventSystem::SetSelectedGameObject(gameObject());
  isPointerDown_ = true;
  UpdateVisual();
}

void Selectable::OnPointerUp(PointerEventData&) {
  // Accepted even when not interactable; otherwise a widget switched off during a press would
  // still count as pressed once switched on again.
  isPointerDown_ = false;
  UpdateVisual();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  // Tracked while not interactable as well, so the highlight is right as soon as
  // SetInteractable(true) redraws.
  isPointerInside_ = true;
  UpdateVisual();
}

void Selectable::OnPointerExit(PointerEventData&) {
  isPointerInside_ = false;
  UpdateVisual();
}

void Selectable::OnSelect() {
  hasSelection_ = true;
  UpdateVisual();
}

void Selectable::OnDeselect() {
  hasSelection_ = false;
  UpdateVisual();
}

void Selectable::OnEnable() { UpdateVisual(); }

void Selectable::OnDisable() {
  // Forgets the pointer, so enabling again does not bring back an old pressed or highlighted look.
  isPointerDown_ = isPointerInside_ = false;
  // The check against the current selection keeps this from clearing a selection that has already
  // passed to another object. It reads hasSelection_, so the flag is reset afterwards.
  if (hasSelection_ && EventSystem::currentSelectedGameObject() == gameObject())
    EventSystem::SetSelectedGameObject(nullptr);
  hasSelection_ = false;
  UpdateVisual();
}

}  // namespace engine
