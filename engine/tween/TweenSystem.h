#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {

namespace detail {
// One tween: timing, and the value it drives as three steps (capture the start, apply progress 0..1
// after easing, where 1 is the end value).
struct TweenState {
  std::uint64_t id = 0;
  Ref<Object> target;
  bool hasTarget = false;
  float duration = 0, delay = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  bool realTime = false;
  bool paused = false;
  bool started = false;
  bool dead = false;
  double waited = 0;   // of the delay
  double elapsed = 0;  // after the delay
  std::function<void()> captureStart;
  std::function<void(float)> apply;
  std::function<void()> onComplete, onUpdate;
};
}  // namespace detail

// Runs every tween once a frame after Update and the frame's routines: game-time tweens by the scaled frame
// time (they stand still at time scale 0), real-time ones by the unscaled frame time. A tween whose target
// has been destroyed is dropped without touching it. Tweens made during the step (in a callback) start
// with the next frame.
class TweenSystem final : public EngineSystem {
 public:
  void AfterUpdate(float deltaTime) override;

  Tween Add(std::unique_ptr<detail::TweenState> state);
  detail::TweenState* Find(std::uint64_t id);
  // Kills the tweens of a target (or all); with complete, each first jumps to its end and completes.
  int Kill(const Object* target, bool complete = false);
  int KillAll(bool complete = false);
  bool IsTweening(const Object* target) const;
  int ActiveCount() const;

  static void Finish(detail::TweenState& t, bool callComplete);

 private:
  void Step(detail::TweenState& t, double dt);
  std::vector<std::unique_ptr<detail::TweenState>> tweens_;
  std::uint64_t nextId_ = 1;
};

}  // namespace engine
