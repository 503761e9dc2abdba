#include "game/testworld/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/StateDump.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/TerrainCollider.h"
#include "game/FadeWhenBlockingView.h"
#include "game/testworld/PlayerRig.h"

namespace Quorvane::Game {

namespace {
constexpr const char* kDumpSection = "camera";
constexpr float kFightTurnRate = 2.5f;  // per second: the swing toward a fight is calmer than following
constexpr float kFightShare = 0.4f;     // how far toward the fight target the point looked at moves
// Degrees off the line from the player to the foe the camera looks from in a fight: the two stand side by
// side in the picture, and a bite is seen reaching the foe instead of hidden behind the player's own body.
constexpr float kFightSideAngle = 35;
constexpr float kFadeRate = 8;  // per second

float YawOf(const engine::Vector3& direction) { return glm::degrees(std::atan2(direction.x, direction.z)); }
// The camera follows where its target is drawn, so the two move together between physics steps.
float YawOf(const engine::Transform& t) { return YawOf(t.drawnRotation() * engine::math::Forward); }
// The share of the way to go this frame for an easing of `rate` per second: the same path at any frame rate.
float Blend(float rate, float dt) { return 1 - std::exp(-rate * dt); }
}  // namespace

void FollowCamera::Awake() {
  pitch_ = pitch;
  zoom_ = distance_ = engine::math::Clamp(distance, minDistance, maxDistance);
  engine::StateDump::Register(kDumpSection, [this] {
    const engine::Vector3 p = transform()->position();
    return nlohmann::json{{"yawOffset", yawOffset_},
                          {"pitch", pitch_},
                          {"distance", distance_},
                          {"zoom", zoom_},
                          {"fight", fightTarget.Get() != nullptr},
                          {"faded", FadedBodies()},
                          {"position", {p.x, p.y, p.z}}};
  });
}

void FollowCamera::OnDestroy() { engine::StateDump::Unregister(kDumpSection); }

engine::Vector3 FollowCamera::TargetPosition() const {
  engine::Transform* t = target.Get();
  return t ? t->drawnPosition() : focus_;
}

void FollowCamera::SnapBehindTarget() {
  engine::Transform* t = target.Get();
  if (!t) return;
  yaw_ = YawOf(*t);
  yawOffset_ = 0;
  pitch_ = engine::math::Clamp(pitch, minPitch, maxPitch);
  focus_ = TargetPosition();
  zoom_ = distance_ = engine::math::Clamp(distance, minDistance, maxDistance);
  started_ = true;
  Place(yaw_, pitch_, distance_, focus_);
}

void FollowCamera::Turn(float yawDegrees, float pitchDegrees) {
  yawOffset_ = engine::math::DeltaAngle(0, yawOffset_ + yawDegrees);  // kept in -180..180
  pitch_ = engine::math::Clamp(pitch_ + pitchDegrees, minPitch, maxPitch);
  if (yawDegrees != 0 || pitchDegrees != 0) sinceTurn_ = 0;
}

void FollowCamera::Zoom(float factor) {
  if (!(factor > 0)) return;
  zoom_ = engine::math::Clamp(zoom_ * factor, minDistance, maxDistance);
}

void FollowCamera::HoldView(bool held) {
  held_ = held;
  if (held) sinceTurn_ = 0;
}

void FollowCamera::ReadDevices() {
  using engine::Input;
  // The stick turns at its speed in real time, whatever the game's time scale; the mouse by its travel.
  const float stickTurn = stickDegreesPerSecond * engine::Time::unscaledDeltaTime();
  const float yaw =
      Input::GetAxisRaw("Camera Horizontal") * stickTurn + Input::GetDelta("Mouse X") * mouseDegreesPerPixel;
  const float rise =
      Input::GetAxisRaw("Camera Vertical") * stickTurn + Input::GetDelta("Mouse Y") * mouseDegreesPerPixel;
  Turn(yaw, -rise);  // pushing up looks up: the camera sinks toward the ground
  if (const float wheel = Input::GetDelta("Mouse ScrollWheel"); wheel != 0) Zoom(std::pow(wheelZoomPerStep, wheel));
}

void FollowCamera::EaseBack(float dt) {
  sinceTurn_ = held_ ? 0 : sinceTurn_ + dt;  // the pause before easing back starts when let go
  if (sinceTurn_ < returnDelay) return;
  const float blend = Blend(returnRate, dt);
  yawOffset_ -= yawOffset_ * blend;
  pitch_ += (pitch - pitch_) * blend;
}

void FollowCamera::LateUpdate() {
  engine::Transform* t = target.Get();
  if (!t) return;
  if (!started_) SnapBehindTarget();
  const float dt = engine::Time::deltaTime();
  ReadDevices();
  EaseBack(dt);

  const engine::Vector3 at = TargetPosition();
  engine::Vector3 wantedFocus = at;
  float wantedYaw = YawOf(*t), turnRate = followRate, wantedDistance = zoom_;
  if (engine::Transform* foe = fightTarget.Get()) {
    // Look past the player at the fight, far enough back for both to fit.
    const engine::Vector3 foeAt = foe->drawnPosition();
    engine::Vector3 across = foeAt - at;
    across.y = 0;
    const float apart = glm::length(across);
    if (apart > 0.5f) {
      // From the side of the line the camera already stands on, so it never swings across.
      const float line = YawOf(across);
      wantedYaw = line + (engine::math::DeltaAngle(line, yaw_) >= 0 ? kFightSideAngle : -kFightSideAngle);
      turnRate = kFightTurnRate;
      wantedFocus = at + (foeAt - at) * kFightShare;
      wantedDistance = std::max(zoom_, std::min(apart * 0.9f + 4.f, maxDistance + 4.f));
    }
  }
  yaw_ += engine::math::DeltaAngle(yaw_, wantedYaw) * Blend(turnRate, dt);
  focus_ += (wantedFocus - focus_) * Blend(followRate, dt);
  distance_ += (wantedDistance - distance_) * Blend(followRate, dt);
  Place(yaw_ + yawOffset_, pitch_, distance_, focus_);
  FadeBlockers(dt);
}

void FollowCamera::Place(float yaw, float pitchDegrees, float dist, const engine::Vector3& focus) {
  const float y = glm::radians(yaw), p = glm::radians(pitchDegrees);
  const engine::Vector3 lookAt = focus + engine::math::Up * lookHeight;
  const engine::Vector3 back{-std::sin(y) * std::cos(p), std::sin(p), -std::cos(y) * std::cos(p)};
  engine::Vector3 at = lookAt + back * dist;
  // Walking down a hill, the spot behind the target lies inside the slope: the camera rises above it.
  if (std::optional<float> ground = TerrainBelow(at)) at.y = std::max(at.y, *ground + kGroundClearance);
  transform()->SetPosition(at);
  transform()->LookAt(lookAt);
}

void FollowCamera::FadeBlockers(float dt) const {
  // Sight lines to the feet and to the head: a body that covers either hides the player.
  const engine::Vector3 eye = transform()->position(), feet = TargetPosition() + engine::math::Up * 0.2f;
  const engine::Vector3 head = TargetPosition() + engine::math::Up * lookHeight;
  const float blend = Blend(kFadeRate, dt);
  engine::Transform* self = target.Get();
  for (FadeWhenBlockingView* fader : FadeWhenBlockingView::All()) {
    const bool isTarget = self && fader->transform() == self;
    const bool blocks = !isTarget && fader->Blocks(eye, feet, head);
    fader->FadeToward(blocks ? fadedAlpha : 1.f, blend);
  }
}

int FollowCamera::FadedBodies() {
  int faded = 0;
  for (const FadeWhenBlockingView* fader : FadeWhenBlockingView::All()) faded += fader->alpha() < 1 ? 1 : 0;
  return faded;
}

std::optional<float> FollowCamera::TerrainBelow(const engine::Vector3& at) {
  const engine::Vector3 top = at + engine::math::Up * kProbeAbove;
  for (const engine::RaycastHit& hit :
       engine::Physics::RaycastAll(top, -engine::math::Up, kProbeAbove * 2, 1 << WorldLayers::kGround, false))
    if (dynamic_cast<engine::TerrainCollider*>(hit.collider)) return hit.point.y;
  return std::nullopt;
}

}  // namespace Quorvane::Game
