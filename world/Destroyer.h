#pragma once
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace Quorvane::Game {

// A trigger volume that smashes whatever prop tagged "Destructible" it touches: a Destructible gets its own
// hit; any other tagged body the default push (3 scores, an impulse, its rigid body removed 3 s later).
class Destroyer : public engine::Component {
 public:
  static constexpr const char* interractionTag = "Destructible";
  static constexpr int kDefaultScores = 3;
  static constexpr float kDefaultSettleTime = 3;

  // Set in the scene.
  float explosionForce = 300;

  void OnTriggerEnter(engine::Collider* other) override;

 private:
  void DefaultInterraction(engine::GameObject* body);
  engine::Routine RemoveBodyLater(engine::Ref<engine::Rigidbody> body);
};

}  // namespace Quorvane::Game
