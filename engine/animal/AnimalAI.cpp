/*
 * Each Update takes a goal, the target's present position or the stored point, gets a heading and
 * a remaining distance from FollowPath, and turns them into a move direction whose length sets the
 * pace. If FollowPath fails, the straight line to the goal stands in. SetTarget and
 * SetDestinationPoint only change the goal state, and the next Update acts on it. They clear
 * hasDestination_ so that FollowPath asks for a new path even when the new goal lies close to the
 * old one.
 */
#include "engine/animal/AnimalAI.h"

#include <algorithm>

#include "engine/animal/Animal.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"

namespace engine {

namespace {
constexpr float kRejoinInterval = 0.5f;  // seconds between attempts to put an off-mesh agent back
}

void AnimalAI::Awake() {
  animal_ = GetComponent<Animal>();
  agent_ = GetComponentInChildren<NavMeshAgent>(true);
}

void AnimalAI::Start() {
  if (NavMeshAgent* agent = agent_.Get()) {
    // With both updates off the agent leaves the transform to the animal's body, so the two never
    // pull it in different directions.
    agent->SetUpdatePosition(false);
    agent->SetUpdateRotation(false);
    if (animal_) agent->SetSpeed(animal_->runSpeed.MoveSpeed());
  }
}

void AnimalAI::SetTarget(Transform* target) {
  target_ = target;
  following_ = target != nullptr;
  toPoint_ = false;
  hasDestination_ = false;
  arrived_ = false;
}

void AnimalAI::SetDestinationPoint(const Vector3& point) {
  target_.Reset();
  point_ = point;
  following_ = true;
  toPoint_ = true;
  hasDestination_ = false;
  arrived_ = false;
}

void AnimalAI::ClearTarget() {
  target_.Reset();
  following_ = false;
  toPoint_ = false;
  hasDestination_ = false;
  arrived_ = false;
  if (NavMeshAgent* agent = agent_.Get(); agent && agent->isActiveAndEnabled()) agent->ResetPath();
  if (animal_) animal_->StopMoving();
}

void AnimalAI::OnDisable() {
  if (animal_) animal_->StopMoving();
}

void AnimalAI::TryRejoinMesh(const Vector3& position) {
  sinceRejoinAttempt_ += Time::deltaTime();
  if (sinceRejoinAttempt_ < kRejoinInterval) return;
  sinceRejoinAttempt_ = 0;
  // The old path began somewhere else, so a successful warp makes FollowPath ask for a new one.
  if (agent_->Warp(position)) hasDestination_ = false;
}

bool AnimalAI::FollowPath(const Vector3& goal, Vector3& toward, float& remaining) {
  NavMeshAgent* agent = agent_.Get();
  if (!agent || !agent->isActiveAndEnabled()) return false;
  Vector3 position = transform()->position();
  if (!agent->isOnNavMesh()) {
    TryRejoinMesh(position);
    if (!agent->isOnNavMesh()) return false;
  }
  // Must come before the path request and the distance read below, which both start from the
  // agent's own position.
  agent->SetNextPosition(position);
  // Measured from the last requested goal, not from the last frame, so slow drift adds up: at 0.2
  // a frame the third frame asks again (0.6 > 0.5).
  if (!hasDestination_ || math::Distance(goal, lastDestination_) > repathDistance) {
    if (!agent->SetDestination(goal)) return false;
    lastDestination_ = goal;
    hasDestination_ = true;
  }
  // While the path is being worked out the animal already sets off in a straight line instead of
  // waiting.
  if (agent->pathPending() || !agent->hasPath()) {
    toward = goal - position;
    remaining = glm::length(math::Flat(toward));
  } else {
    toward = agent->steeringTarget() - position;
    remaining = agent->remainingDistance();
  }
  return true;
}

void AnimalAI::Update() {
  if (!animal_) return;
  Transform* target = target_.Get();
  if (!target && !toPoint_) {
    // A target that was destroyed (or cleared) leaves the animal standing, not walking on.
    if (following_) ClearTarget();
    return;
  }
  Vector3 goal = target ? target->position() : point_;
  Vector3 toward{0};
  float remaining = 0;
  if (!FollowPath(goal, toward, remaining)) {
    toward = goal - transform()->position();
    remaining = glm::length(math::Flat(toward));
  }
  float stop = stoppingDistance;
  bool halted = false;  // a stopped agent holds the animal where it is, path kept
  if (NavMeshAgent* agent = agent_.Get()) {
    stop = std::max(stop, agent->stoppingDistance());
    halted = agent->isActiveAndEnabled() && agent->isStopped();
  }
  arrived_ = remaining <= stop;
  if (arrived_ || halted) {
    animal_->StopMoving();
    return;
  }
  // With the default distances, 8 units left gives 1, 4 gives 0.7 and 2 gives 0.4. On a path this
  // is distance along it, so a near target behind a long wall can still be run to.
  float amount = remaining > runDistance ? 1.f : (remaining > walkDistance ? 0.7f : 0.4f);
  animal_->SetMoveDirection(math::Normalized(math::Flat(toward)) * amount);
}

}  // namespace engine
