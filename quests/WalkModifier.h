#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animal;
}

namespace Quorvane::Data::Levels {

// Quicker legs for as long as the quest runs: run, walk, trot and swim all sped up.
class WalkModifier : public engine::Component {
 public:
  float modificationRate = 2.2f;
  float walkSpeedInitial = 1;
  float runSpeedInitial = 1;
  float trotSpeedInitial = 1;
  float swimSpeedInitial = 1;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<engine::Animal> animal_;  // the player may be gone first when the scene is torn down
};

}  // namespace Quorvane::Data::Levels
