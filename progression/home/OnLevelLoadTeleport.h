#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class Transform;
}

namespace Quorvane::Data::Home {

// The arrival point of the home scene: when the scene starts it takes the player (standing in the
// entrance portal) from the world to here, and TeleportBack returns it to where it was and unloads the
// home.
class OnLevelLoadTeleport : public engine::Component {
 public:
  // Set in the scene: the home scene's own name.
  std::string sceneName;

  engine::Vector3 initialPlayerPos{0};
  engine::Quaternion initialPlayerRot{1, 0, 0, 0};
  engine::Transform* plTransform = nullptr;

  void TeleportBack();

 protected:
  void Start() override;

 private:
  engine::Routine UnloadNextFrame();
  bool leaving_ = false;
};

// Moves the player's object (and its body) to the pose, as a jump rather than a walk.
void TeleportPlayer(engine::Transform* player, const engine::Vector3& position, const engine::Quaternion& rotation);

}  // namespace Quorvane::Data::Home
