#pragma once
#include "engine/core/Component.h"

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
  engine::Animal* animal_ = nullptr;
};

}  // namespace Quorvane::Data::Levels
