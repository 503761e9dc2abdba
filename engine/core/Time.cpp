/*
 * Holds the single clock state that the accessors read. Totals are kept as doubles and narrowed to
 * float only on return, so rounding does not build up in the stored sums.
 */
#include "engine/core/Time.h"

namespace engine {

Time::State& Time::state() {
  static State s;
  return s;
}

float Time::timeScale() { return state().timeScale; }
void Time::SetTimeScale(float scale) { state().timeScale = scale < 0 ? 0 : scale; }
// During a fixed step this and deltaTime switch to the fixed clock, so the same game code works in
// either kind of update.
float Time::time() { return static_cast<float>(state().inFixedStep ? state().fixedTime : state().time); }
float Time::deltaTime() { return state().inFixedStep ? state().fixedDeltaTime : state().deltaTime; }
float Time::unscaledTime() { return static_cast<float>(state().unscaledTime); }
float Time::unscaledDeltaTime() { return state().unscaledDeltaTime; }
float Time::realtimeSinceStartup() { return static_cast<float>(state().realtime); }
float Time::fixedDeltaTime() { return state().fixedDeltaTime; }
float Time::fixedTime() { return static_cast<float>(state().fixedTime); }
std::int64_t Time::frameCount() { return state().frameCount; }
float Time::maximumDeltaTime() { return state().maximumDeltaTime; }
bool Time::inFixedTimeStep() { return state().inFixedStep; }
float Time::fixedStepFraction() { return state().fixedStepFraction; }

}  // namespace engine
