/*
 * Holds the toggles of one group and answers or switches them together. The queries and the bulk
 * switches work on the list of live pointers that Members copies out, not on toggles_ itself.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

// Refs that no longer resolve are left out. Callers loop over this copy, so a listener that
// registers or unregisters a toggle during SetIsOn does not invalidate their iteration.
std::vector<Toggle*> ToggleGroup::Members() const {
  std::vector<Toggle*> out;
  for (auto& t : toggles_)
    if (Toggle* p = t.Get()) out.push_back(p);
  return out;
}

void ToggleGroup::Register(Toggle* t) {
  if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

// Sweeps out dead refs along with t.
void ToggleGroup::Unregister(Toggle* t) {
  std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.Get() == t; });
}

bool ToggleGroup::AnyTogglesOn() const {
  for (Toggle* t : Members())
    if (t->isOn()) return true;
  return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : Members())
    if (t->isOn()) out.push_back(t);
  return out;
}

void ToggleGroup::SetAllTogglesOff() {
  // Switching off is allowed for the loop, then the earlier setting is put back.
  bool keep = allowSwitchOff_;
  allowSwitchOff_ = true;
  for (Toggle* t : Members()) t->SetIsOn(false);
  allowSwitchOff_ = keep;
}

void ToggleGroup::NotifyToggleOn(Toggle* on) {
  for (Toggle* t : Members())
    if (t != on) t->SetIsOn(false);
}

}  // namespace engine
