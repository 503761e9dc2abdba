#include "engine/core/Time.h"

namespace engine {

Time::State& Time::state() {
  static State s;
  return s;
}

float Time::timeScale() { return state().timeScale; }
void Time::SetTimeScale(float scale) { state().timeScale = scale < 0 ? 0 : scale; }
double Time::time() { return state().inFixedStep ? state().fixedTime : state().time; }
float Time::deltaTime() { return state().inFixedStep ? state().fixedDeltaTime : state().deltaTime; }
double Time::unscaledTime() { return state().unscaledTime; }
float Time::unscaledDeltaTime() { return state().unscaledDeltaTime; }
double Time::realtimeSinceStartup() { return state().realtime; }
float Time::fixedDeltaTime() { return state().fixedDeltaTime; }
double Time::fixedTime() { return state().fixedTime; }
std::int64_t Time::frameCount() { return state().frameCount; }
float Time::maximumDeltaTime() { return state().maximumDeltaTime; }
bool Time::inFixedTimeStep() { return state().inFixedStep; }
float Time::fixedStepFraction() { return state().fixedStepFraction; }

}  // namespace engine
