/*
 * Passes a strike of the player's attack volume on to the IDamagable beside the struck collider,
 * doing nothing without a target or a player.
 */
#include "game/PlayerAttackTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/Player.h"

namespace Quorvane::Game {

void PlayerAttackTrigger::Awake() {
  player = GetComponentInParent<Player>();
  engine::AttackTrigger::Awake();
}

void PlayerAttackTrigger::OnStrike(engine::Collider* other) {
  IDamagable* target = other ? other->GetComponent<IDamagable>() : nullptr;
  if (!target || !player) return;
  enemy = target;
  target->GetHit(player, player->Damage());
  // Raised last, so GetHit has already run when the listeners are called.
  EnemyAttacked(target);
}

}  // namespace Quorvane::Game
