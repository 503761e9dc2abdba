#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"

namespace shell_test {

// Presses a widget as a finger would. The event system judges a press after the handlers ran, so a
// button whose handler hides it or makes it unusable reads as not interactable: that counts as pressed
// when the widget was usable before.
inline ::testing::AssertionResult Press(const std::string& path) {
  engine::GameObject* widget = engine::EventSystem::FindByPath(path);
  if (!widget) return ::testing::AssertionFailure() << "nothing at " << path;
  auto* selectable = widget->GetComponent<engine::Selectable>();
  const bool wasUsable = selectable && selectable->IsInteractable();
  engine::ClickResult r = engine::EventSystem::Click(path);
  if (r) return ::testing::AssertionSuccess();
  if (wasUsable && r.status == engine::ClickResult::Status::NotInteractable && !selectable->IsInteractable())
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << r.Describe();
}

}  // namespace shell_test
