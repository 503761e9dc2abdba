// The game's programs register the kinds of its content at start-up; the test program does it before any
// test runs.
#include "game/launch/ContentKinds.h"

namespace {
const bool kContentKindsRegistered = (Quorvane::Launch::RegisterContentKinds(), true);
}  // namespace
