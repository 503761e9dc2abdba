#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Joint;
class Rigidbody;
}  // namespace engine

namespace Quorvane::Data::Levels {

// A cart hitched to the player, who pulls it along.
class QuestCart : public engine::Component {
 public:
  engine::Joint* joint = nullptr;
  engine::Vector3 connectedAnchor{0, 0.7f, 0.32f};

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine ReleaseBody();
  engine::Ref<engine::Rigidbody> playerRb_;  // the player may be gone first when the scene is torn down
};

}  // namespace Quorvane::Data::Levels
