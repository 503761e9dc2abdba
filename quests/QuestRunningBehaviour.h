#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class AnimalAI;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace Quorvane::Data::Levels {

class RaceQuest;

// An animal that runs an endless loop over its points, with the contestants' rule for taking a point.
class QuestRunningBehaviour : public engine::Component {
 public:
  engine::NavMeshAgent* agent = nullptr;
  engine::AnimalAI* animalControl = nullptr;
  int currentPointIndex = 0;
  std::vector<engine::Transform*> points;
  RaceQuest* quest = nullptr;  // not used by the loop
  bool lastFrameNavmeshEnabled = true;
  float timeDelay = 0;

  void Initialize();
  void SetDestination(engine::Transform* point);

 protected:
  void Awake() override;
  void Start() override { Initialize(); }
  void Update() override;
};

}  // namespace Quorvane::Data::Levels
