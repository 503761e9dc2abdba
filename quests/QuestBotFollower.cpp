/*
 * Runs a companion that switches between following the player and attacking. Awake gathers the
 * components and the player's attack triggers, enters Follow and starts a periodic distance check.
 * A hit by the player arrives through FindEnemy, which stores the enemy and lets SetState start
 * the attack routine; that routine returns to Follow when the enemy is dead or gone. Movement goes
 * through animalAI's target, so following and attacking differ mainly in whom that target names.
 */
#include "quests/QuestBotFollower.h"

#include "engine/animal/Animal.h"
#include "engine/animal/AnimalAI.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameState.h"
#include "game/Player.h"
#include "game/PlayerAttackTrigger.h"
#include "quests/QuestWorld.h"

namespace Quorvane::Data::Levels {

void QuestBotFollower::Awake() {
  health = maxHealth;
  if (!animalAI) animalAI = GetComponentInChildren<engine::AnimalAI>();
  if (!animal) animal = GetComponentInChildren<engine::Animal>();
  if (!agent) agent = GetComponentInChildren<engine::NavMeshAgent>();
  // Squared once here so the attack loop can compare squared lengths without a root: a range of 4
  // becomes 16.
  attackRangeSqrDist = attackRangeDist * attackRangeDist;
  if (Game::GameState* hub = Hub()) {
    if (hub->player) playerTransform = hub->player->transform();
    playerAttackTrigger1 = hub->playerAttackTrigger1;
    playerAttackTrigger2 = hub->playerAttackTrigger2;
    playerAttackTrigger3 = hub->playerAttackTrigger3;
    playerAttackTrigger4 = hub->playerAttackTrigger4;
  }
  // SetState ignores a change to the current state, so starting from No makes sure the Follow
  // branch really runs.
  currentState = State::No;
  SetState(State::Follow);
  ListenToTriggers(true);
  StartCoroutine(GoToPlayer());
  Teleport();
}

void QuestBotFollower::OnDisable() {
  ListenToTriggers(false);
  StopAllCoroutines();
  // The routine died with StopAllCoroutines, so its id must not be kept for a later stop.
  attackEnemyRoutine = 0;
}

void QuestBotFollower::ListenToTriggers(bool on) {
  if (!on) {
    // Unsubscribes through the recorded handles, so exactly the triggers that were joined are
    // left, and those already destroyed are skipped.
    for (const auto& handle : listened_)
      if (Game::PlayerAttackTrigger* trigger = handle.Get())
        trigger->EnemyAttacked.Remove(this, &QuestBotFollower::FindEnemy);
    listened_.clear();
    return;
  }
  // Joining twice would call FindEnemy twice for one hit.
  if (!listened_.empty()) return;
  for (const auto& handle : {playerAttackTrigger1, playerAttackTrigger2, playerAttackTrigger3, playerAttackTrigger4})
    if (Game::PlayerAttackTrigger* trigger = handle.Get()) {
      trigger->EnemyAttacked.Add(this, &QuestBotFollower::FindEnemy);
      listened_.emplace_back(trigger);
    }
}

// The agent is only stopped or resumed while it is enabled and standing on the navigation mesh.
bool QuestBotFollower::AgentReady() const { return agent && agent->isActiveAndEnabled() && agent->isOnNavMesh(); }

void QuestBotFollower::SetState(State state) {
  // Also keeps a new hit during an attack from starting a second attack routine: FindEnemy has
  // already swapped the enemy, and the running loop picks it up on its next pass.
  if (state == currentState) return;
  currentState = state;
  switch (state) {
    case State::Follow:
      if (attackEnemyRoutine) StopCoroutine(attackEnemyRoutine);
      attackEnemyRoutine = 0;
      if (AgentReady()) agent->SetIsStopped(false);
      FollowPlayer();
      break;
    case State::Attack:
      attackEnemyRoutine = StartCoroutine(GetCloserAndAttack());
      if (AgentReady()) agent->SetIsStopped(false);
      break;
    case State::Dead:
      if (attackEnemyRoutine) StopCoroutine(attackEnemyRoutine);
      attackEnemyRoutine = 0;
      if (AgentReady()) agent->SetIsStopped(true);
      break;
    case State::No:
      break;
  }
}

void QuestBotFollower::FindEnemy(Game::IDamagable* target) {
  enemy = target;
  if (target && !target->IsDead())
    SetState(State::Attack);
  else if (!IsDead())
    SetState(State::Follow);
}

void QuestBotFollower::FollowPlayer() {
  if (animalAI && playerTransform) animalAI->SetTarget(playerTransform);
}

// Makes one decision per second: strike if the enemy is in range, otherwise walk toward it. The
// pause therefore also sets the attack rate, one hit of damage per second.
engine::Routine QuestBotFollower::GetCloserAndAttack() {
  while (true) {
    // Fetched anew on each pass, since the enemy may be destroyed during the wait.
    Game::IDamagable* target = enemy.Get();
    if (!target || target->IsDead()) {
      // Cleared before SetState, whose Follow branch would otherwise stop the very routine that is
      // calling it.
      attackEnemyRoutine = 0;
      if (!IsDead()) SetState(State::Follow);
      co_return;
    }
    engine::Transform* at = target->Position();
    const engine::Vector3 offset = at->position() - transform()->position();
    // With the default range of 4, an enemy 3 units away gives 9 < 16 and is hit; one 5 units away
    // gives 25 and is approached.
    if (glm::dot(offset, offset) < attackRangeSqrDist) {
      transform()->LookAt(at->position());
      target->GetHit(this, damage);
      if (animal) animal->SetAttack1(true);
    } else if (animalAI) {
      animalAI->SetTarget(at);
    }
    co_await engine::WaitSeconds(1);
  }
}

engine::Routine QuestBotFollower::GoToPlayer() {
  while (gameObject()->activeInHierarchy()) {
    co_await engine::WaitSeconds(kTeleportPeriod);
    Teleport();
  }
}

// Cannot be hurt: a hit only confirms a death that never comes through damage.
void QuestBotFollower::GetHit(Game::IDamagable*, float) {
  if (health <= 0) SetState(State::Dead);
}

void QuestBotFollower::Teleport() {
  if (!playerTransform) return;
  if (engine::math::Distance(playerTransform->position(), transform()->position()) <= kTeleportDistance) return;
  // Lands 4 units behind the player and 3 above, so with the player at the origin and forward (0,
  // 0, 1) the point is (0, 3, -4).
  const engine::Vector3 to = playerTransform->position() - playerTransform->forward() * 4.f + engine::math::Up * 3.f;
  transform()->SetPosition(to);
  // The body and the agent are given the same point as the transform, so that neither goes on from
  // the old place.
  if (auto* body = GetComponent<engine::Rigidbody>()) body->SetPosition(to);
  if (agent) agent->Warp(to);
  if (animal) animal->SetSwimming(false);
}

}  // namespace Quorvane::Data::Levels
