#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Quorvane::Game {

// Keeps its object behind and above a target, swinging round after the target's heading with some lag,
// and looking at it. A stand-in for the game's camera rig; the renderer puts the camera on this object.
class FollowCamera : public engine::Component {
 public:
  engine::Ref<engine::Transform> target;
  float distance = 6;
  float height = 3;
  float lookHeight = 1;                            // the point looked at, above the target's origin
  float followRate = 4;                            // per second; larger follows more tightly
  static constexpr float kGroundClearance = 0.8f;  // the least height kept above the terrain below
  static constexpr float kProbeAbove = 60;

  // Places the camera behind the target at once (scene start, teleports).
  void SnapBehindTarget();

 protected:
  void LateUpdate() override;

 private:
  void Place(float yaw, const engine::Vector3& focus);
  // Height of the terrain under a point (rocks and trunks do not count), if any terrain lies there.
  static std::optional<float> TerrainBelow(const engine::Vector3& at);
  float yaw_ = 0;
  engine::Vector3 focus_{0};
};

}  // namespace Quorvane::Game
