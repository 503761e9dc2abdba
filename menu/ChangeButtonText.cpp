/*
 * Shows the name at ValuetoGet and moves the index on, wrapping at the end.
 */
#include "menu/ChangeButtonText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void ChangeButtonText::Awake() {
  if (!AnimationNames.empty()) AnimationSelected = AnimationNames[0];
}

void ChangeButtonText::ChangeText() {
  if (AnimationNames.empty()) return;
  const int count = static_cast<int>(AnimationNames.size());
  // The index is public and may not fit the list.
  if (ValuetoGet < 0 || ValuetoGet >= count) ValuetoGet = 0;
  if (auto* label = GetComponentInChildren<engine::Text>(true))
    label->SetText(AnimationNames[static_cast<size_t>(ValuetoGet)]);
  // With three names: 0, 1, 2, then 0.
  ValuetoGet = ValuetoGet + 1 >= count ? 0 : ValuetoGet + 1;
}
