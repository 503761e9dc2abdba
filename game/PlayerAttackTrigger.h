#pragma once
#include "engine/animal/AttackTrigger.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "shared/IDamagable.h"

namespace Quorvane::Game {

class Player;

// One attack volume of the player's animal. While an attack of its index runs, everything with an
// IDamagable that enters it is hit with the player's attack strength (each entry hits: a target that
// leaves and comes back within one attack is hit again), and EnemyAttacked tells the companions whom the
// player fights.
class PlayerAttackTrigger : public engine::AttackTrigger {
 public:
  engine::Event<IDamagable*> EnemyAttacked;
  Player* player = nullptr;       // the Player on this object or its nearest parent, found when created
  engine::Ref<IDamagable> enemy;  // the last target hit

 protected:
  void Awake() override;
  void OnStrike(engine::Collider* other) override;
};

}  // namespace Quorvane::Game
