/*
 * Answers a hit on a prop with an impulse and a sound and, on the first hit only, with scores and
 * an optional pooled effect. GetHit and a Destroyer's touch both end in Interract, which makes
 * sure of a rigid body first because the push needs one. ResetObject later gives back the effect
 * and removes the body.
 */
#include "world/Destructible.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/ObjectPool.h"
#include "game/GameState.h"
#include "shared/SoundController.h"

namespace Quorvane::Game {

using engine::Vector3;

engine::Rigidbody* TakeOrAddBody(engine::GameObject* object) {
  if (auto* own = object->GetComponent<engine::Rigidbody>()) return own;
  auto* added = object->AddComponent<engine::Rigidbody>();
  added->SetMass(Destructible::kAddedMass);
  return added;
}

// The raise of 2 keeps the push defined when both positions coincide: it then points straight up.
// A target at (3, 0, 0) hit from the origin gives about (0.83, 0.55, 0).
Vector3 PushDirection(const Vector3& target, const Vector3& from) {
  return engine::math::Normalized(target + Vector3(0, 2, 0) - from);
}

void PlayHitSound() {
  // The index must stay within the four entries of Sounds, so the bounds have to follow the
  // array's size.
  const std::string& sound = Destructible::Sounds[static_cast<size_t>(engine::Random::Range(0, 4))];
  float volume = engine::Random::Range(0.8f, 1.2f);
  float pitch = engine::Random::Range(0.8f, 1.2f);
  if (auto* player = Sound::SoundController::Instance()) player->Play(sound, volume, pitch);
}

// The damage amount plays no part. Without a damager the prop's own position stands in, which
// sends it straight up.
void Destructible::GetHit(IDamagable* damager, float) {
  engine::Transform* from = damager ? damager->Position() : nullptr;
  Interract(from ? from->position() : transform()->position(), kHitForce);
}

void Destructible::Interract(const Vector3& destroyerPosition, float force) {
  if (!rb) rb = TakeOrAddBody(gameObject());
  if (destroyed) {
    StartCoroutine(ResetObject(kSettleTime, nullptr));
  } else {
    destroyed = true;
    if (GameState* hub = GameState::instance.Get()) hub->AddScores(kScores);
    if (!fxName.empty()) {
      engine::GameObject* fx = nullptr;
      if (auto* pool = engine::ObjectPool::Instance())
        fx = pool->Acquire(fxName, transform()->position(), engine::math::Identity());
      StartCoroutine(ResetObject(kSettleTime, fx));
    }
  }
  PlayHitSound();
  rb->AddForce(PushDirection(transform()->position(), destroyerPosition) * force, engine::ForceMode::Impulse);
}

engine::Routine Destructible::ResetObject(float time, engine::Ref<engine::GameObject> fx) {
  co_await engine::WaitSeconds(time);
  if (fx)
    if (auto* pool = engine::ObjectPool::Instance()) pool->Release(fx.Get());
  if (engine::Rigidbody* body = rb.Get()) {
    engine::Destroy(body);
    // Makes the next Interract look for a body again instead of pushing this one.
    rb.Reset();
  }
}

}  // namespace Quorvane::Game
