// The game's programs register the kinds of its content at start-up; the benchmarks do it before any runs.
#include "game/launch/ContentKinds.h"

namespace {
const bool kContentKindsRegistered = (Quorvane::Launch::RegisterContentKinds(), true);
}  // namespace
