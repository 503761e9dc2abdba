/*
 * Handle methods that hold only an id and look the state up afresh on each call, so no pointer is
 * kept past the tween's end. When the lookup finds no live tween, setters change nothing and still
 * return the handle for chaining.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {
detail::TweenState* Lookup(std::uint64_t id) {
  Engine* e = Engine::Current();
  // Id 0 belongs to a default-made handle; the system numbers tweens from 1.
  if (!id || !e) return nullptr;
  auto* system = e->FindSystem<TweenSystem>();
  return system ? system->Find(id) : nullptr;
}
}  // namespace

Tween& Tween::SetDelay(float seconds) {
  // Negative and NaN delays both become 0.
  if (auto* t = Lookup(id_)) t->delay = seconds > 0 ? seconds : 0;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto* t = Lookup(id_)) {
    // Any negative count is stored as -1, so -5 also loops forever.
    t->loops = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
    t->loopType = type;
  }
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  if (auto* t = Lookup(id_)) t->ease = ease;
  return *this;
}

Tween& Tween::SetUpdate(bool independentUpdate) {
  if (auto* t = Lookup(id_)) t->realTime = independentUpdate;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (auto* t = Lookup(id_)) t->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (auto* t = Lookup(id_)) t->onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::Pause() {
  if (auto* t = Lookup(id_)) t->paused = true;
  return *this;
}

Tween& Tween::Play() {
  if (auto* t = Lookup(id_)) t->paused = false;
  return *this;
}

void Tween::Kill(bool complete) {
  if (auto* t = Lookup(id_)) TweenSystem::Finish(*t, complete);
}

bool Tween::IsActive() const { return Lookup(id_) != nullptr; }

bool Tween::IsPlaying() const {
  auto* t = Lookup(id_);
  return t && !t->paused;
}

}  // namespace engine
