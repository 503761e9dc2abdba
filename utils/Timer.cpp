/*
 * Adds each frame's delta time to the count Ready() tests.
 */
#include "utils/Timer.h"

#include "engine/core/Time.h"

namespace Quorvane::Utils {

void Timer::Update() { curTime += engine::Time::deltaTime(); }

}  // namespace Quorvane::Utils
