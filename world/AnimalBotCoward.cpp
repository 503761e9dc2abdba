#include "world/AnimalBotCoward.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"

namespace Quorvane::Game {

void AnimalBotCoward::OnEnable() {
  AnimalBotBase::OnEnable();
  currentCowardice = false;
  StartCoroutine(PlaceOnNavMesh());
}

void AnimalBotCoward::Start() {
  AnimalBotBase::Start();
  currentState = State::Idle;
}

engine::Routine AnimalBotCoward::PlaceOnNavMesh() {
  co_await engine::NextFrame();
  // The agent of a fresh instance is found at set-up, after activation.
  auto* navAgent = agent ? agent : GetComponent<engine::NavMeshAgent>();
  if (!navAgent) co_return;
  navAgent->SetUpdatePosition(true);
  if (navAgent->isOnNavMesh()) co_return;
  engine::NavSampleResult nearest =
      engine::NavMesh::SamplePosition(transform()->position(), kPlacementRange, engine::NavMesh::AllAreas);
  if (nearest.Found()) navAgent->Warp(nearest.position);
}

void AnimalBotCoward::Think() {
  if (CurrHealth() <= 0) return;
  IDamagable* target = Enemy();
  bool near = false;
  if (target) {
    engine::Vector3 d = target->Position()->position() - transform()->position();
    near = glm::dot(d, d) < attackRangeSqrDist;
  }
  if (!target || !near || !currentCowardice) {
    SetState(State::Move);
  } else if (currentState != State::RunningAway) {
    SetState(State::RunAway);
  }
}

void AnimalBotCoward::SetState(State state) {
  currentState = state;
  switch (state) {
    case State::Idle:
      StandIdle();
      break;
    case State::Move:
      Wander(kWanderRange, kNewTargetWithin);
      break;
    case State::RunAway:
      MoveAgent(3 * speed);
      SetSpeedParameter();
      if (AgentUsable()) agent->SetDestination(FindNewDestination(kFleeRange));
      SetState(State::RunningAway);
      break;
    case State::RunningAway:
      StartCoroutine(Flight());
      break;
    case State::Death:
      if (agent) agent->SetSpeed(0);
      FireDeath();
      break;
  }
}

engine::Routine AnimalBotCoward::Flight() {
  co_await engine::WaitSeconds(kFlightTime);
  SetState(State::Idle);
}

}  // namespace Quorvane::Game
