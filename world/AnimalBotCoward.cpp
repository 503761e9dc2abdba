/*
 * Drives a timid animal's flight and death, and puts it on the navigation mesh after each
 * activation. RunAway is a passing state: entering it sets the pace, picks one target and moves
 * straight on to RunningAway, so a flight keeps the target it began with.
 */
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

engine::Routine AnimalBotCoward::PlaceOnNavMesh() {
  co_await engine::NextFrame();
  // The agent of a fresh instance is found at set-up, after activation.
  auto* navAgent = agent ? agent : GetComponent<engine::NavMeshAgent>();
  if (!navAgent) co_return;
  navAgent->SetUpdatePosition(true);
  if (navAgent->isOnNavMesh()) co_return;
  // Only a mesh point within kPlacementRange will do; when there is none, the animal stays where
  // it is.
  engine::NavSampleResult nearest =
      engine::NavMesh::SamplePosition(transform()->position(), kPlacementRange, engine::NavMesh::AllAreas);
  if (nearest.Found()) navAgent->Warp(nearest.position);
}

void AnimalBotCoward::Enter(State state) {
  switch (state) {
    case State::RunAway:
      // A speed of 2 gives a flight at 6.
      MoveAgent(3 * speed);
      SetSpeedParameter();
      if (AgentUsable()) agent->SetDestination(FindNewDestination(kFleeRange));
      SetState(State::RunningAway);
      break;
    case State::Death:
      if (agent) agent->SetSpeed(0);
      FireDeath();
      break;
    default:  // Idle, Move and the flight are the shared machine's
      break;
  }
}

}  // namespace Quorvane::Game
