#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Joint;
class LineRenderer;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Quorvane::Data::Levels {

// A balloon tied to the player's tongue: the player, made nearly weightless, hangs from it.
class QuestBaloon : public engine::Component {
 public:
  engine::Joint* joint = nullptr;
  engine::LineRenderer* line = nullptr;  // the string
  engine::Transform* lineStart = nullptr;
  engine::Rigidbody* playerRb = nullptr;
  float playerInitialMass = 0;
  engine::Transform* tongueTr = nullptr;

  static constexpr float kLiftedMass = 0.05f;

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  engine::Routine ReleaseBody();
  engine::Ref<engine::Rigidbody> body_;  // the player may be gone first when the scene is torn down
};

}  // namespace Quorvane::Data::Levels
