#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace Quorvane::Game {

// A flat map icon that turns with the player's heading, only while some camera draws it.
class MapObjectRotation : public engine::Component {
 public:
  // Taken from the hub's player when the icon starts.
  engine::Transform* player = nullptr;

  void LookOn(const engine::Quaternion& rotation) { transform()->SetRotation(rotation); }

  void OnBecameVisible() override;
  void OnBecameInvisible() override;

 protected:
  void Start() override;

 private:
  engine::Routine FollowPlayer();

  engine::RoutineId follow_ = 0;
};

}  // namespace Quorvane::Game
