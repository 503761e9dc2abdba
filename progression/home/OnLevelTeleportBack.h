#pragma once
#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace Quorvane::Data::Home {

class OnLevelLoadTeleport;

// The exit portal inside the home: walking into it takes the player back to the world.
class OnLevelTeleportBack : public engine::Component {
 public:
  // Set in the scene.
  OnLevelLoadTeleport* teleport = nullptr;

  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace Quorvane::Data::Home
