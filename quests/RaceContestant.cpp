/*
 * Drives one racing animal through its own copy of the checkpoint list. Initialize places it and
 * starts a coroutine that sends it to the first checkpoint once the quest's start delay is over,
 * and Update then moves it on point by point. When the list runs out it reports to the quest,
 * which counts that as a loss.
 */
#include "quests/RaceContestant.h"

#include "engine/animal/AnimalAI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "quests/RacePoint.h"
#include "quests/RaceQuest.h"

namespace Quorvane::Data::Levels {

void RaceContestant::Awake() {
  if (!agent) agent = GetComponentInChildren<engine::NavMeshAgent>();
  if (!animalControl) animalControl = GetComponentInChildren<engine::AnimalAI>();
}

void RaceContestant::Initialize(RaceQuest* owner, engine::Transform* position) {
  quest = owner;
  points = owner->points;
  finished = false;
  started = false;
  if (agent) agent->Warp(position->position());
  transform()->SetPosition(position->position());
  transform()->SetRotation(position->rotation());
  currentPointIndex = 0;
  lastFrameNavmeshEnabled = true;
  StartCoroutine(StartContestant());
}

engine::Routine RaceContestant::StartContestant() {
  co_await engine::WaitSeconds(RaceQuest::kStartDelay);
  if (!points.empty()) SetDestination(points[static_cast<size_t>(currentPointIndex)]);
  started = true;
}

void RaceContestant::SetDestination(RacePoint* point) {
  if (animalControl) animalControl->SetTarget(point->transform());
  if (agent) agent->SetDestination(point->transform()->position());
}

void RaceContestant::Update() {
  timeDelay += engine::Time::deltaTime();
  const bool agentOn = agent && agent->isActiveAndEnabled();
  // The minimum time keeps one short distance reading from counting for two checkpoints in
  // successive frames.
  if (started && agentOn && agent->remainingDistance() < kReachDistance && !finished && timeDelay > kMinPointTime &&
      lastFrameNavmeshEnabled) {
    timeDelay = 0;
    ++currentPointIndex;
    // With 3 points, reaching the third makes the index 3 and ends the run; `finished` then blocks
    // a second report.
    if (currentPointIndex < static_cast<int>(points.size())) {
      SetDestination(points[static_cast<size_t>(currentPointIndex)]);
    } else {
      finished = true;
      if (quest) quest->ContestantArrived(this);
    }
  }
  lastFrameNavmeshEnabled = agent && agent->isActiveAndEnabled();
}

}  // namespace Quorvane::Data::Levels
