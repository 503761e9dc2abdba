#pragma once
#include <cstdint>

namespace engine {

// Frame time as the game sees it. The engine's frame loop advances it; everything else only reads it.
// Scaled values stop while the time scale is 0; unscaled ones always follow real time.
class Time {
 public:
  static float timeScale();
  static void SetTimeScale(float scale);  // negative values are taken as 0
  // Points in time are doubles (a float loses the frame's fraction after a few hours and rounds up as
  // often as down); durations stay floats.
  static double time();      // scaled seconds since start
  static float deltaTime();  // scaled seconds of this frame (fixedDeltaTime inside FixedUpdate)
  static double unscaledTime();
  static float unscaledDeltaTime();
  static double realtimeSinceStartup();
  static float fixedDeltaTime();
  static double fixedTime();
  static std::int64_t frameCount();
  static float maximumDeltaTime();
  static bool inFixedTimeStep();
  // How far the frame has gone into the next physics step, 0..1: the weight of the newest step's poses
  // when a body is drawn between its last two steps.
  static float fixedStepFraction();

  static constexpr float kFixedDeltaTime = 0.02f;
  // Frame deltas are floats summed into a double clock, so a frame that lands on a due time (a wait's
  // end, a delayed destruction) can come out a few millionths short of it: far less than any frame, far
  // more than the rounding. A due time counts as reached within this slack.
  static constexpr double kDueSlack = 1e-5;

 private:
  friend class Engine;
  struct State {
    float timeScale = 1;
    double time = 0, unscaledTime = 0, realtime = 0, fixedTime = 0;
    float deltaTime = 0, unscaledDeltaTime = 0;
    float fixedDeltaTime = kFixedDeltaTime;
    float maximumDeltaTime = 1.f / 3.f;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
    float fixedStepFraction = 0;
  };
  static State& state();
};

}  // namespace engine
