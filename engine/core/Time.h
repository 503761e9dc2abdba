#pragma once
#include <cstdint>

namespace engine {

// Frame time as the game sees it. The engine's frame loop advances it; everything else only reads it.
// Scaled values stop while the time scale is 0; unscaled ones always follow real time.
class Time {
 public:
  static float timeScale();
  static void SetTimeScale(float scale);  // negative values are taken as 0
  static float time();                    // scaled seconds since start
  static float deltaTime();               // scaled seconds of this frame (fixedDeltaTime inside FixedUpdate)
  static float unscaledTime();
  static float unscaledDeltaTime();
  static float realtimeSinceStartup();
  static float fixedDeltaTime();
  static float fixedTime();
  static std::int64_t frameCount();
  static float maximumDeltaTime();
  static bool inFixedTimeStep();
  // How far the frame has gone into the next physics step, 0..1: the weight of the newest step's poses
  // when a body is drawn between its last two steps.
  static float fixedStepFraction();

  static constexpr float kFixedDeltaTime = 0.02f;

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
