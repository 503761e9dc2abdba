#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class AnimalAI;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace Quorvane::Data::Levels {

class RacePoint;
class RaceQuest;

// An animal running a race by navigation: it takes a checkpoint when its path to it is under 2 units,
// at least 1.5 s after the previous one, and only if its agent was also running in the frame before.
class RaceContestant : public engine::Component {
 public:
  engine::NavMeshAgent* agent = nullptr;
  engine::AnimalAI* animalControl = nullptr;
  int currentPointIndex = 0;
  std::vector<RacePoint*> points;
  engine::Ref<RaceQuest> quest;
  bool finished = false;
  bool started = false;
  bool lastFrameNavmeshEnabled = true;
  float timeDelay = 0;

  static constexpr float kReachDistance = 2;
  static constexpr float kMinPointTime = 1.5f;

  void Initialize(RaceQuest* quest, engine::Transform* position);
  engine::Routine StartContestant();
  void SetDestination(RacePoint* point);

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace Quorvane::Data::Levels
