#pragma once
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "shared/IDamagable.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

namespace Quorvane::Game {

// A prop that flies off when hit: pushed by an impulse away from the hitter and upwards, 5 scores and a
// pooled burst effect on the first hit of its life, then settled again (its rigid body removed) 5 s after
// a hit. It counts as dead, so attackers that pick living targets leave it alone.
class Destructible : public engine::Component, public IDamagable {
 public:
  static constexpr float kHitForce = 300;
  static constexpr float kSettleTime = 5;
  static constexpr float kAddedMass = 50;
  static constexpr int kScores = 5;
  static inline const std::array<std::string, 4> Sounds{"hit1", "hit2", "hit3", "hit4"};

  // Set in the scene: pool name of the burst effect; empty for none.
  std::string fxName;
  engine::Ref<engine::Rigidbody> rb;
  bool destroyed = false;

  void Interract(const engine::Vector3& destroyerPosition, float force);

  void GetHit(IDamagable* damager, float damage) override;
  engine::Transform* Position() const override { return transform(); }
  bool IsDead() const override { return true; }

 private:
  engine::Routine ResetObject(float time, engine::Ref<engine::GameObject> fx);
};

// Shared by props and destroyers: the body's own rigid body, or a new one of mass 50.
engine::Rigidbody* TakeOrAddBody(engine::GameObject* object);
// normalize((target + (0, 2, 0)) - from): away from the hitter and upwards.
engine::Vector3 PushDirection(const engine::Vector3& target, const engine::Vector3& from);
void PlayHitSound();

}  // namespace Quorvane::Game
