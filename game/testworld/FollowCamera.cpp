#include "game/testworld/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/TerrainCollider.h"
#include "game/testworld/PlayerRig.h"

namespace Quorvane::Game {

namespace {
// The camera follows where its target is drawn, so the two move together between physics steps.
float YawOf(const engine::Transform& t) {
  engine::Vector3 f = t.drawnRotation() * engine::math::Forward;
  return glm::degrees(std::atan2(f.x, f.z));
}
}  // namespace

void FollowCamera::SnapBehindTarget() {
  engine::Transform* t = target.Get();
  if (!t) return;
  yaw_ = YawOf(*t);
  focus_ = t->drawnPosition();
  Place(yaw_, focus_);
}

void FollowCamera::LateUpdate() {
  engine::Transform* t = target.Get();
  if (!t) return;
  // Frame-rate independent easing toward the target's heading and position.
  float blend = 1 - std::exp(-followRate * engine::Time::deltaTime());
  yaw_ += engine::math::DeltaAngle(yaw_, YawOf(*t)) * blend;
  focus_ += (t->drawnPosition() - focus_) * blend;
  Place(yaw_, focus_);
}

void FollowCamera::Place(float yaw, const engine::Vector3& focus) {
  engine::Quaternion heading = engine::math::Euler(0, yaw, 0);
  engine::Vector3 at = focus + heading * engine::Vector3(0, height, -distance);
  // Walking down a hill, the spot behind the target lies inside the slope: the camera rises above it.
  if (std::optional<float> ground = TerrainBelow(at)) at.y = std::max(at.y, *ground + kGroundClearance);
  transform()->SetPosition(at);
  transform()->LookAt(focus + engine::math::Up * lookHeight);
}

std::optional<float> FollowCamera::TerrainBelow(const engine::Vector3& at) {
  const engine::Vector3 top = at + engine::math::Up * kProbeAbove;
  for (const engine::RaycastHit& hit :
       engine::Physics::RaycastAll(top, -engine::math::Up, kProbeAbove * 2, 1 << WorldLayers::kGround, false))
    if (dynamic_cast<engine::TerrainCollider*>(hit.collider)) return hit.point.y;
  return std::nullopt;
}

}  // namespace Quorvane::Game
