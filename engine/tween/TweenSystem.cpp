/*
 * Owns the tween states and advances them: AfterUpdate steps each live, unpaused tween, Step turns
 * elapsed time into eased progress for apply, and Finish ends a tween. Ending only sets the dead
 * flag; AfterUpdate erases states after its loop, so callbacks may kill or add tweens while the
 * list is walked.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {
namespace {
bool Alive(const detail::TweenState& t) { return !t.dead && (!t.hasTarget || t.target.Get()); }

// Progress at the end of all loops: a yoyo with an even number of plays ends where it began.
float FinalProgress(const detail::TweenState& t) {
  // Two yoyo plays end at 0, three at 1.
  return t.loopType == LoopType::Yoyo && t.loops > 0 && t.loops % 2 == 0 ? 0.f : 1.f;
}
}  // namespace

Tween TweenSystem::Add(std::unique_ptr<detail::TweenState> state) {
  state->id = nextId_++;
  Tween handle(state->id);
  tweens_.push_back(std::move(state));
  return handle;
}

detail::TweenState* TweenSystem::Find(std::uint64_t id) {
  for (auto& t : tweens_)
    if (t->id == id) return Alive(*t) ? t.get() : nullptr;
  return nullptr;
}

void TweenSystem::Finish(detail::TweenState& t, bool callComplete) {
  if (t.dead) return;
  // Set before the callbacks run, so a Kill from inside one returns at once instead of completing
  // twice.
  t.dead = true;
  if (!callComplete || (t.hasTarget && !t.target.Get())) return;
  // A tween completed during its delay has no start value yet, and apply blends from it.
  if (!t.started && t.captureStart) t.captureStart();
  t.apply(EaseValue(t.ease, FinalProgress(t)));
  if (t.onComplete) t.onComplete();
}

void TweenSystem::Step(detail::TweenState& t, double dt) {
  // With a delay of 0.3 and 0.25 already waited, a step of 0.1 leaves 0.05 to play.
  if (t.waited < t.delay) {
    t.waited += dt;
    if (t.waited < t.delay) return;
    dt = t.waited - t.delay;  // what is left of this frame after the delay ran out
  }
  if (!t.started) {
    t.started = true;
    if (t.captureStart) t.captureStart();
  }
  t.elapsed += dt;
  // Ends at once, whatever the loop count, and avoids dividing by zero.
  if (t.duration <= 0) {
    Finish(t, true);
    return;
  }
  double cycles = t.elapsed / t.duration;
  if (t.loops > 0 && cycles >= t.loops) {
    Finish(t, true);
    return;
  }
  auto cycle = static_cast<long long>(std::floor(cycles));
  // Duration 0.5 and elapsed 0.6 give 1.2 cycles: local is 0.2, or 0.8 on a yoyo's way back.
  float local = static_cast<float>(cycles - static_cast<double>(cycle));
  if (t.loopType == LoopType::Yoyo && cycle % 2 == 1) local = 1 - local;
  t.apply(EaseValue(t.ease, local));
  if (t.onUpdate) t.onUpdate();
}

void TweenSystem::AfterUpdate(float deltaTime) {
  size_t count = tweens_.size();  // tweens added by callbacks wait for the next frame
  for (size_t i = 0; i < count; ++i) {
    detail::TweenState* t = tweens_[i].get();
    if (!Alive(*t)) {
      t->dead = true;
      continue;
    }
    if (t->paused) continue;
    Step(*t, t->realTime ? Time::unscaledDeltaTime() : deltaTime);
  }
  std::erase_if(tweens_, [](const auto& t) { return t->dead || (t->hasTarget && !t->target.Get()); });
}

int TweenSystem::Kill(const Object* target, bool complete) {
  int killed = 0;
  size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    detail::TweenState* t = tweens_[i].get();
    // A null target matches every live tween; KillAll relies on it.
    if (!Alive(*t) || (target && t->target.Get() != target)) continue;
    Finish(*t, complete);
    ++killed;
  }
  return killed;
}

int TweenSystem::KillAll(bool complete) { return Kill(nullptr, complete); }

bool TweenSystem::IsTweening(const Object* target) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&](const auto& t) { return Alive(*t) && t->target.Get() == target; });
}

int TweenSystem::ActiveCount() const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return Alive(*t); }));
}

}  // namespace engine
