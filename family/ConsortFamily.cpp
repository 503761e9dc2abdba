/*
 * Steers a companion through a small state machine fed by three sources: the player's attack
 * triggers, two coroutines and the per-frame update. A hit reported by a trigger reaches
 * FindEnemy, which stores the target and asks SetState for Attack; that starts AttackEnemy, which
 * strikes or chases until the target is gone and then asks for Follow. CatchUp runs beside it
 * whatever the state. Start must have copied the triggers before Subscribe can attach to them, and
 * OnDisable detaches them and stops both coroutines.
 */
#include "family/ConsortFamily.h"

#include "engine/animal/Animal.h"
#include "engine/animal/AnimalAI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/FadeWhenBlockingView.h"
#include "game/GameState.h"
#include "game/Player.h"
#include "game/PlayerAttackTrigger.h"

namespace Quorvane::Family {

using engine::Vector3;

void ConsortFamily::Start() {
  // A companion walks close behind the player: seen through, it never hides the player from the camera.
  if (!GetComponent<Game::FadeWhenBlockingView>()) gameObject()->AddComponent<Game::FadeWhenBlockingView>();
  health = maxHealth;
  animalAI = GetComponent<engine::AnimalAI>();
  animal = GetComponent<engine::Animal>();
  agent = GetComponentInChildren<engine::NavMeshAgent>(true);
  // Computed once here, so a later change of attackRangeDist does not reach AttackEnemy. The
  // default 3.8 gives 14.44, which is compared with a squared length to spare a square root.
  attackRangeSqrDist = attackRangeDist * attackRangeDist;
  if (Game::GameState* hub = Game::GameState::instance.Get()) {
    if (hub->player) playerTransform = hub->player->transform();
    playerAttackTrigger1 = hub->playerAttackTrigger1;
    playerAttackTrigger2 = hub->playerAttackTrigger2;
    playerAttackTrigger3 = hub->playerAttackTrigger3;
    playerAttackTrigger4 = hub->playerAttackTrigger4;
  }
  // Kept before any fight, because AttackEnemy overwrites the agent's distance with
  // kAttackStoppingDistance and Follow has to restore the original.
  if (agent) stoppingDisst = agent->stoppingDistance();
  // SetState ignores a request for the current state, so starting from No guarantees that the
  // Follow branch runs.
  currentState = State::No;
  SetState(State::Follow);
  Subscribe(true);
  StartCoroutine(CatchUp());
}

void ConsortFamily::OnDisable() {
  Subscribe(false);
  StopAllCoroutines();
  attackEnemyRoutine = 0;
}

void ConsortFamily::Subscribe(bool on) {
  // Keeps adding and removing in pairs: a repeated call with the same value neither attaches
  // FindEnemy twice nor detaches it twice.
  if (on == subscribed_) return;
  for (auto* ref : {&playerAttackTrigger1, &playerAttackTrigger2, &playerAttackTrigger3, &playerAttackTrigger4})
    if (Game::PlayerAttackTrigger* trigger = ref->Get()) {
      if (on)
        trigger->EnemyAttacked.Add(this, &ConsortFamily::FindEnemy);
      else
        trigger->EnemyAttacked.Remove(this, &ConsortFamily::FindEnemy);
    }
  subscribed_ = on;
}

void ConsortFamily::GetHit(Game::IDamagable*, float) {
  if (health <= 0) SetState(State::Dead);
}

void ConsortFamily::FindEnemy(Game::IDamagable* target) {
  // A swing of the player that brushes a companion must not set the family on one another.
  if (dynamic_cast<ConsortFamily*>(target)) return;
  // Stored even when null or dead. While already in Attack, SetState returns early and the running
  // routine picks up the new enemy on its next pass, so switching targets restarts nothing.
  enemy = target;
  if (target && !target->IsDead())
    SetState(State::Attack);
  else if (health > 0)
    SetState(State::Follow);
}

bool ConsortFamily::AgentOnMesh() const { return agent && agent->isActiveAndEnabled() && agent->isOnNavMesh(); }

void ConsortFamily::StopAttackRoutine() {
  if (attackEnemyRoutine) StopCoroutine(attackEnemyRoutine);
  attackEnemyRoutine = 0;
}

void ConsortFamily::SetState(State state) {
  // No is only a starting value and cannot be requested.
  if (state == currentState || state == State::No) return;
  currentState = state;
  switch (state) {
    case State::Follow:
      if (agent) agent->SetStoppingDistance(stoppingDisst);
      StopAttackRoutine();
      if (AgentOnMesh()) agent->SetIsStopped(false);
      FollowPlayer();
      break;
    case State::Attack:
      // The routine may end itself by asking for Follow, so the handle is stored before its first step
      // could clear it.
      attackEnemyRoutine = 0;
      attackEnemyRoutine = StartCoroutine(AttackEnemy());
      if (AgentOnMesh()) agent->SetIsStopped(false);
      break;
    case State::Dead:
      StopAttackRoutine();
      if (AgentOnMesh()) agent->SetIsStopped(true);
      break;
    case State::No:
      break;
  }
}

void ConsortFamily::FollowPlayer() {
  if (animalAI) animalAI->SetTarget(playerTransform);
}

// Each pass reads the enemy afresh, then either strikes or sets a chase target, never both. The
// wait at the end applies to both branches, so a target that comes into range is struck on the
// next pass, up to kAttackPeriod later.
engine::Routine ConsortFamily::AttackEnemy() {
  while (true) {
    Game::IDamagable* target = enemy.Get();
    if (!target || target->IsDead()) {
      if (health > 0) {
        attackEnemyRoutine = 0;  // this routine ends here; Follow must not stop it from inside
        SetState(State::Follow);
      }
      co_return;
    }
    Vector3 at = target->Position()->position();
    Vector3 offset = at - transform()->position();
    // The offset includes height: a target 3 away on the ground and 3 higher has squared distance
    // 18, beyond 14.44, and is chased rather than struck.
    if (glm::dot(offset, offset) < attackRangeSqrDist) {
      Vector3 flat = engine::math::Flat(offset);
      // An enemy almost straight above or below leaves no horizontal direction to face, so the
      // present rotation is kept.
      if (glm::dot(flat, flat) > 1e-6f) transform()->SetRotation(engine::math::LookRotation(flat));
      target->GetHit(this, damage);
      if (animal) animal->SetAttack1(true);
    } else {
      if (agent) agent->SetStoppingDistance(kAttackStoppingDistance);
      if (animalAI) animalAI->SetTarget(target->Position());
    }
    co_await engine::WaitSeconds(kAttackPeriod);
  }
}

engine::Routine ConsortFamily::CatchUp() {
  while (gameObject()->activeInHierarchy()) {
    // Waiting first means that each continue below still passes through this wait, so the loop
    // cannot spin without yielding.
    co_await engine::WaitSeconds(kCatchUpPeriod);
    if (!playerTransform) continue;
    if (engine::math::Distance(transform()->position(), playerTransform->position()) <= kCatchUpDistance) continue;
    // Four units behind the player and three above. With the player at (10, 0, 10) and forward (0,
    // 0, 1), the place is (10, 3, 6).
    Vector3 place = playerTransform->position() - 4.f * playerTransform->forward() + Vector3(0, 3, 0);
    transform()->SetPosition(place);
    if (agent) agent->Warp(place);
    if (animal) animal->SetSwimming(false);
  }
}

void ConsortFamily::Update() { SwimWithoutPath(); }

void ConsortFamily::SwimWithoutPath() {
  bool pathFollowing = agent && agent->isOnNavMesh() && agent->isActiveAndEnabled();
  if (pathFollowing || !animal || !animal->Swimming() || !playerTransform) {
    // The delay counts only an unbroken stretch of swimming without a usable agent; regaining the
    // mesh or leaving the water starts it again.
    timerSwimKostil = 0;
    return;
  }
  const float dt = engine::Time::deltaTime();
  timerSwimKostil += dt;
  const Vector3 toPlayer = playerTransform->position() - transform()->position();
  const float d = glm::length(toPlayer);
  engine::Transform* body = transform();
  // Beyond 5 units the body moves only after more than 2 seconds, at one unit per second since the
  // step is a unit forward times dt. Coming within 5 units clears the timer, so the next pursuit
  // waits again.
  if (d > kSwimFollowDistance && timerSwimKostil > kSwimDelay) {
    Vector3 flat = engine::math::Flat(toPlayer);
    if (glm::dot(flat, flat) > 1e-6f)
      body->SetRotation(glm::slerp(body->rotation(), engine::math::LookRotation(flat), kSwimTurnFactor));
    // Forward in world space: the body swims where it faces.
    body->Translate(body->forward() * dt, true);
  } else if (d < kSwimFollowDistance) {
    timerSwimKostil = 0;
    // Near the player the body stops advancing and turns towards the player's own heading,
    // covering a hundredth of the remaining turn per update.
    body->SetRotation(glm::slerp(body->rotation(), playerTransform->rotation(), kSwimTurnFactor));
  }
}

}  // namespace Quorvane::Family
