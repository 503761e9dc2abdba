#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Quorvane::Game {

// A map icon floating high above the object it marks, following its position and heading on real time
// (so it stays put while the map window has the world stopped).
class MapObject : public engine::Component {
 public:
  static constexpr float kHeight = 55;

  // Set in the scene.
  engine::Ref<engine::Transform> target;  // what the icon marks; it may go before the icon
  // When set, the icon marks whatever this names each frame (a running quest's goal) and hides when it
  // names nothing.
  std::function<engine::Transform*()> targetSource;

  // Places the icon above the target, turned to the target's heading only.
  void Follow();

 protected:
  void Start() override;

 private:
  engine::Routine FollowTarget();
  // The target and the icon as they stood when the icon was last placed: while neither has moved since, the
  // icon is where it would be placed again (a herd standing about asks nothing of its icons).
  const engine::Transform* placedFor_ = nullptr;
  std::uint64_t targetStamp_ = 0, iconStamp_ = 0;
};

}  // namespace Quorvane::Game
