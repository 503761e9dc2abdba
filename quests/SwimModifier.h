#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animal;
}

namespace Quorvane::Data::Levels {

// Fast swimming for as long as the quest runs.
class SwimModifier : public engine::Component {
 public:
  float initialSpeed = 1;
  static constexpr float kSwimRate = 3.3f;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<engine::Animal> animal_;  // the player may be gone first when the scene is torn down
};

}  // namespace Quorvane::Data::Levels
