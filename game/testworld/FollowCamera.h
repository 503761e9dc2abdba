#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Quorvane::Game {

// The game's camera rig: it orbits a target from behind and above, looking at it. The player turns it by
// dragging the free part of the screen (Turn), with the right mouse button ("Mouse X" / "Mouse Y") or the
// pad's right stick ("Camera Horizontal" / "Camera Vertical"), and zooms it by pinching (Zoom) or the
// wheel ("Mouse ScrollWheel"), within limits. A little after it is let go it eases back behind the
// animal. With a fight target set it swings to keep both the player and the target in the picture, and
// bodies that fade (FadeWhenBlockingView) turn see-through while they stand between it and the player.
// All easing decays exponentially with the frame time, so it looks the same at any frame rate.
class FollowCamera : public engine::Component {
 public:
  engine::Ref<engine::Transform> target;
  float distance = 9;  // from the point looked at, before zooming
  float minDistance = 4.5f, maxDistance = 16;
  float pitch = 24;  // degrees the view looks down on the target, before turning
  float minPitch = 5, maxPitch = 65;
  float lookHeight = 1.1f;   // the point looked at, above the target's origin
  float followRate = 4;      // per second; larger follows more tightly
  float returnDelay = 1.2f;  // seconds after the last turn before the view eases back
  float returnRate = 1.6f;   // per second
  float stickDegreesPerSecond = 150;
  float mouseDegreesPerPixel = 0.3f;
  float wheelZoomPerStep = 0.88f;                  // distance factor per wheel step toward the target
  engine::Ref<engine::Transform> fightTarget;      // set by the fight focus while a fight goes on
  float fadedAlpha = 0.3f;                         // what a body between camera and player is drawn at
  static constexpr float kGroundClearance = 0.8f;  // the least height kept above the terrain below
  static constexpr float kProbeAbove = 60;

  // Places the camera behind the target at once (scene start, teleports).
  void SnapBehindTarget();
  // The player turns the view: degrees round the target (positive: the camera moves right) and up.
  void Turn(float yawDegrees, float pitchDegrees);
  // The player zooms: the distance is multiplied by `factor` (below 1 comes closer), within the limits.
  void Zoom(float factor);
  // While held (a finger on the free screen) the view does not ease back.
  void HoldView(bool held);

  float yawOffset() const { return yawOffset_; }
  float pitchNow() const { return pitch_; }
  float zoomedDistance() const { return zoom_; }
  float distanceNow() const { return distance_; }

 protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  // Where the target stands now: the one place the rig reads its target's position.
  engine::Vector3 TargetPosition() const;
  void ReadDevices();
  void EaseBack(float dt);
  void Place(float yaw, float pitch, float distance, const engine::Vector3& focus);
  void FadeBlockers(float dt) const;
  static int FadedBodies();  // how many are drawn see-through now
  // Height of the terrain under a point (rocks and trunks do not count), if any terrain lies there.
  static std::optional<float> TerrainBelow(const engine::Vector3& at);

  float yaw_ = 0;        // heading the view follows (behind the animal, or toward a fight)
  float yawOffset_ = 0;  // the player's turn on top of it
  float pitch_ = 24;
  float zoom_ = 9;      // the distance the player chose
  float distance_ = 9;  // the distance now (a fight can push it out)
  float sinceTurn_ = 1e9f;
  bool held_ = false;
  bool started_ = false;
  engine::Vector3 focus_{0};
};

}  // namespace Quorvane::Game
