/*
 * Gives callers the installed clock, or one shared system clock while the installed pointer is
 * null.
 */
#include "engine/core/Clock.h"

namespace engine {
namespace {
const Clock*& Installed() {
  static const Clock* clock = nullptr;
  return clock;
}
}  // namespace

const Clock& Clock::Current() {
  static SystemClock system;
  return Installed() ? *Installed() : system;
}

void Clock::Set(const Clock* clock) { Installed() = clock; }

}  // namespace engine
