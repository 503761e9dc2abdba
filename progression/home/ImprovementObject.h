#pragma once
#include <string>

#include "data/HomeData.h"
#include "engine/core/Component.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace Quorvane::Data::Home {

class ImprovementController;

// One improvement spot of the home, a child of the controller's object: a fence until its improvement is
// bought, the finished model after. Walking onto it (its trigger volume) offers or describes it.
class ImprovementObject : public engine::Component {
 public:
  // Set in the scene.
  std::string improvementName;  // the catalogue entry's name
  engine::GameObject* fenceModel = nullptr;
  engine::GameObject* improvementModel = nullptr;

  ImprovementController* controller = nullptr;
  HomeData::Improvement* improvement = nullptr;

  void Bought();

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

 protected:
  void Start() override;
};

// Trigger volumes take the player by a collider whose object's tag contains "Player".
bool IsPlayerCollider(const engine::Collider* other);

}  // namespace Quorvane::Data::Home
