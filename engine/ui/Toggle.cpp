/*
 * Flips an on/off state on click and shows it through the check mark's alpha; its group can hold
 * the last toggle on and is told when one goes on.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetGraphic(Graphic* g) {
  graphic_ = g;
  ShowCheckMark();
}

void Toggle::SetGroup(ToggleGroup* g) {
  if (ToggleGroup* old = group_.Get()) old->Unregister(this);
  group_ = g;
  if (g) {
    g->Register(this);
    // A toggle that joins already on is announced as if just switched on.
    if (isOn_) g->NotifyToggleOn(this);
  }
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = group_.Get()) g->Unregister(this);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::Set(bool on, bool notify) {
  ToggleGroup* g = group_.Get();
  // With the toggle or its group inactive, the group's rules are skipped, so even the last one on
  // can be switched off.
  bool grouped = g && g->isActiveAndEnabled() && isActiveAndEnabled();
  // The last toggle on in a group that may not be empty stays on.
  if (grouped && !on && isOn_ && !g->allowSwitchOff()) {
    bool othersOn = false;
    for (Toggle* t : g->Members()) othersOn |= t != this && t->isOn();
    if (!othersOn) return;
  }
  if (on == isOn_) return;
  isOn_ = on;
  ShowCheckMark();
  // The new state is stored first, so the group and then the listeners read the updated isOn.
  if (grouped && on) g->NotifyToggleOn(this);
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowCheckMark() {
  if (Graphic* g = graphic_.Get()) g->SetAlphaFactor(isOn_ ? 1.f : 0.f);
}

}  // namespace engine
