#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/EventSystem.h"

namespace shell_test {

// Presses a widget as a finger would; on a miss the message says why (covered, hidden, not usable...).
inline ::testing::AssertionResult Press(const std::string& path) {
  engine::ClickResult r = engine::EventSystem::Click(path);
  if (r) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << r.Describe();
}

}  // namespace shell_test
