#include "game/testworld/FollowCamera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Quorvane::Game {

namespace {
float YawOf(const engine::Transform& t) {
  engine::Vector3 f = t.forward();
  return glm::degrees(std::atan2(f.x, f.z));
}
}  // namespace

void FollowCamera::SnapBehindTarget() {
  engine::Transform* t = target.Get();
  if (!t) return;
  yaw_ = YawOf(*t);
  focus_ = t->position();
  Place(yaw_, focus_);
}

void FollowCamera::LateUpdate() {
  engine::Transform* t = target.Get();
  if (!t) return;
  // Frame-rate independent easing toward the target's heading and position.
  float blend = 1 - std::exp(-followRate * engine::Time::deltaTime());
  yaw_ += engine::math::DeltaAngle(yaw_, YawOf(*t)) * blend;
  focus_ += (t->position() - focus_) * blend;
  Place(yaw_, focus_);
}

void FollowCamera::Place(float yaw, const engine::Vector3& focus) {
  engine::Quaternion heading = engine::math::Euler(0, yaw, 0);
  transform()->SetPosition(focus + heading * engine::Vector3(0, height, -distance));
  transform()->LookAt(focus + engine::math::Up * lookHeight);
}

}  // namespace Quorvane::Game
