/*
 * Sends an animal from point to point in a loop. Start heads for the first point, and Update moves
 * on to the next when the agent is close enough. SetDestination gives the point to both the animal
 * control and the agent, so the two share one goal.
 */
#include "quests/QuestRunningBehaviour.h"

#include "engine/animal/AnimalAI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "quests/RaceContestant.h"

namespace Quorvane::Data::Levels {

void QuestRunningBehaviour::Awake() {
  if (!agent) agent = GetComponentInChildren<engine::NavMeshAgent>();
  if (!animalControl) animalControl = GetComponentInChildren<engine::AnimalAI>();
}

void QuestRunningBehaviour::Initialize() {
  currentPointIndex = 0;
  lastFrameNavmeshEnabled = true;
  if (!points.empty()) SetDestination(points[0]);
}

void QuestRunningBehaviour::SetDestination(engine::Transform* point) {
  if (animalControl) animalControl->SetTarget(point);
  if (agent) agent->SetDestination(point->position());
}

void QuestRunningBehaviour::Update() {
  timeDelay += engine::Time::deltaTime();
  const bool agentOn = agent && agent->isActiveAndEnabled();
  // The last test keeps a point from being taken in the first frame after the agent is switched
  // back on.
  if (!points.empty() && agentOn && agent->remainingDistance() < RaceContestant::kReachDistance &&
      timeDelay > RaceContestant::kMinPointTime && lastFrameNavmeshEnabled) {
    timeDelay = 0;
    // Wraps to the start: with 3 points, index 2 becomes (2 + 1) % 3 = 0. The empty check above
    // keeps the divisor from being zero.
    currentPointIndex = (currentPointIndex + 1) % static_cast<int>(points.size());
    SetDestination(points[static_cast<size_t>(currentPointIndex)]);
  }
  lastFrameNavmeshEnabled = agent && agent->isActiveAndEnabled();
}

}  // namespace Quorvane::Data::Levels
