/*
 * Turns stored movement input and requests into a Rigidbody's velocity and yaw, one physics step
 * at a time. Setters only record what the driver wants; FixedUpdate then probes ground and water,
 * settles swimming, advances the state and its timers, takes requests, moves the body and finally
 * feeds the animator. Each stage reads members written by the ones before it, such as grounded_,
 * swimming_ and state_, so their order matters. Attacks and actions run on a shared countdown,
 * stateTimer_, and hold the animal in place until it runs out, swimming starts or the animal dies.
 */
#include "engine/animal/Animal.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/animal/AnimalAnimator.h"
#include "engine/animal/AttackTrigger.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
constexpr float kInputDeadZone = 0.1f;
constexpr float kGroundRayLift = 0.5f;        // the ground ray starts this far above the feet
constexpr float kWaterRayLift = 30;           // the water ray starts this far above the feet
constexpr float kTakeOffTime = 0.2f;          // after a jump the ground below does not count for this long
constexpr float kFallBeforeJumpState = 0.2f;  // stepping off a kerb is not a jump
constexpr float kSeparatedFromGround = 0.06f;
// With swimDepth at 0.7, swimming starts in water deeper than 0.7 and ends below 0.6, so small
// changes in depth around one limit do not flip the state every step.
constexpr float kSwimExitMargin = 0.1f;         // hysteresis between starting and stopping to swim
constexpr float kMinSteepGroundNormalY = 0.5f;  // ground steeper than 60 degrees is a wall
constexpr float kShoreProbeAhead = 0.8f;        // a swimmer looks this far ahead for a rising shore

// Yaw is measured from +Z towards +X: a forward vector along +Z gives 0 and one along +X gives 90.
// HeadingOf uses the same convention, so the two must change together.
float YawOf(const Quaternion& q) {
  Vector3 f = q * math::Forward;
  return glm::degrees(std::atan2(f.x, f.z));
}

Vector3 HeadingOf(float yawDegrees) {
  float r = glm::radians(yawDegrees);
  return {std::sin(r), 0, std::cos(r)};
}
}  // namespace

const char* GaitName(Gait gait) {
  switch (gait) {
    case Gait::Idle:
      return "idle";
    case Gait::Walk:
      return "walk";
    case Gait::Trot:
      return "trot";
    case Gait::Run:
      return "run";
    case Gait::Sprint:
      return "sprint";
    case Gait::Swim:
      return "swim";
  }
  return "idle";
}

std::string_view Animal::StateTag(AnimalState state) {
  switch (state) {
    case AnimalState::Locomotion:
      return "";
    case AnimalState::Jump:
      return "Jump";
    case AnimalState::Swim:
      return "Swim";
    case AnimalState::Attack:
      return "Attack";
    case AnimalState::Action:
      return "Action";
    case AnimalState::Death:
      return "Death";
  }
  return "";
}

// Prefers the animator's own state, which may lag behind or differ from state_ while a controller
// is set. An empty tag matches nothing on either path, so Locomotion cannot be tested for this
// way.
bool Animal::CurrentStateHasTag(std::string_view tag) const {
  if (animator_ && animator_->hasController()) return animator_->GetCurrentAnimatorStateInfo().IsTag(tag);
  return !tag.empty() && StateTag(state_) == tag;
}

void Animal::Awake() {
  body_ = GetComponent<Rigidbody>();
  if (!body_) body_ = gameObject()->AddComponent<Rigidbody>();
  // Contacts must not tip the animal over; Locomote sets its yaw through MoveRotation instead.
  body_->SetFreezeRotation(true);
  animator_ = GetComponent<Animator>();
  if (!animator_) animator_ = gameObject()->AddComponent<Animator>();
  RefreshAttackTriggers();
}

void Animal::Start() {
  // Fields are final by now, so the default controller sees the scene's attack and action lengths.
  if (!animator_->hasController()) animator_->SetController(AnimalAnimator::DefaultController(*this));
  RefreshAttackTriggers();
}

void Animal::RefreshAttackTriggers() {
  triggers_.clear();
  for (AttackTrigger* t : gameObject()->GetComponentsInChildren<AttackTrigger>(true)) triggers_.emplace_back(t);
}

// Skips handles whose trigger has been destroyed since the last refresh, so callers need no null
// checks on the result.
std::vector<AttackTrigger*> Animal::AttackTriggers() const {
  std::vector<AttackTrigger*> live;
  for (const auto& t : triggers_)
    if (t) live.push_back(t.Get());
  return live;
}

void Animal::SetMovementAxes(float horizontal, float vertical) {
  inputMode_ = InputMode::Axes;
  // Each axis is clamped on its own, because here they mean turning and driving rather than parts
  // of one vector.
  moveInput_ = {math::Clamp(horizontal, -1.f, 1.f), 0, math::Clamp(vertical, -1.f, 1.f)};
}

void Animal::SetMoveDirection(const Vector3& direction) {
  inputMode_ = InputMode::Direction;
  moveInput_ = math::ClampMagnitude(math::Flat(direction), 1);
}

void Animal::StopMoving() { moveInput_ = Vector3(0); }

void Animal::SetJump(bool jump) {
  // Passing false does not cancel a pending jump; the request only runs out with time or is taken
  // by TryJump.
  if (jump) jumpRequest_ = jumpBufferTime;
}

void Animal::SetAttack1(bool attack) { attack1_ = attack; }

void Animal::SetSwimming(bool swimming) {
  // Returning early keeps repeated calls from touching gravity again; UpdateSwimming calls this
  // with false in every step out of water.
  if (swimming_ == swimming) return;
  swimming_ = swimming;
  if (body_) body_->SetUseGravity(!swimming_);
  if (!swimming_ && state_ == AnimalState::Swim) SetState(AnimalState::Locomotion);
}

void Animal::FixedUpdate() {
  // Without an active body nothing advances, including the state timers and the jump request.
  if (!body_ || !body_->isActiveAndEnabled()) return;
  float dt = Time::deltaTime();
  ProbeGround();
  ProbeWater();
  UpdateSwimming();
  UpdateTimedStates(dt);
  RescueFromFall();
  TakeRequests();
  Locomote(dt);
  UpdateAnimator();
  // Aged only after TakeRequests has run, so a fresh request gets at least one step in which it
  // can be taken.
  jumpRequest_ = std::max(0.f, jumpRequest_ - dt);
}

// Ends a running attack so its triggers do not stay live while no FixedUpdate is there to time
// them out.
void Animal::OnDisable() {
  if (state_ == AnimalState::Attack) EndAttack();
  speed_ = 0;
}

void Animal::ProbeGround() {
  Vector3 feet = transform()->position();
  // The ray must see the bottom of water deep enough to swim in, not just ground underfoot. With
  // the defaults it is 0.5 + max(0.3, 2.7) = 3.2 units long.
  float reach = kGroundRayLift + std::max(groundCheckDistance, swimDepth + 2);
  auto hit = Physics::Raycast(feet + math::Up * kGroundRayLift, -math::Up, reach, groundLayers, false);
  groundFound_ = hit.has_value();
  if (groundFound_) {
    groundY_ = hit->point.y;
    // Measured from the feet, so it turns negative when they have sunk slightly into the ground.
    groundDistance_ = hit->distance - kGroundRayLift;
    groundNormal_ = hit->normal;
  } else {
    // groundY_ keeps its old value on a miss, so it may be read only while groundFound_ is true.
    groundDistance_ = reach;
    groundNormal_ = math::Up;
  }
  bool near = groundFound_ && groundDistance_ <= groundCheckDistance && groundNormal_.y >= kMinSteepGroundNormalY;
  // In the first steps after take-off the feet are still within groundCheckDistance; counting that
  // as ground would end the jump at once.
  if (jumping_ && sinceJump_ < kTakeOffTime) near = false;
  grounded_ = near && !swimming_;
}

void Animal::ProbeWater() {
  Vector3 feet = transform()->position();
  inWater_ = false;
  // Water up to one unit below the feet still counts, and the ray below reaches equally far.
  if (useWaterHeight && waterHeight > feet.y - 1) {
    inWater_ = true;
    waterSurface_ = waterHeight;
  }
  if (waterLayers == 0) return;
  auto hit = Physics::Raycast(feet + math::Up * kWaterRayLift, -math::Up, kWaterRayLift + 1, waterLayers, true);
  // Where a flat level and a water volume overlap, the higher surface wins.
  if (hit && (!inWater_ || hit->point.y > waterSurface_)) {
    inWater_ = true;
    waterSurface_ = hit->point.y;
  }
}

void Animal::UpdateSwimming() {
  if (!inWater_) {
    SetSwimming(false);
    return;
  }
  float feetY = transform()->position().y;
  // With no bottom in reach, one is assumed swimDepth + 2 below the feet. As the surface is at
  // most about a unit under the feet, such water counts as deep.
  float bottom = groundFound_ ? groundY_ : feetY - (swimDepth + 2);
  float depth = waterSurface_ - bottom;
  if (!swimming_) {
    // Deep enough, and the body is down in it (not jumping over it).
    if (depth > swimDepth && feetY < waterSurface_ - swimDepth * 0.5f) {
      SetSwimming(true);
      jumping_ = false;
    }
  } else if (depth < swimDepth - kSwimExitMargin) {
    SetSwimming(false);
  }
}

void Animal::RescueFromFall() {
  const Vector3 at = transform()->position();
  if (grounded_ || swimming_) {
    safeGround_ = at;
    hasSafeGround_ = true;
    return;
  }
  // Both limits must be passed: a long fall that is still near the last ground, or a deep drop
  // that has only just begun, is left alone. This relies on airborneTime_ having been updated
  // earlier in the step.
  if (!hasSafeGround_ || fallRescueDepth <= 0 || airborneTime_ < fallRescueTime) return;
  if (at.y > safeGround_.y - fallRescueDepth) return;
  transform()->SetPosition(safeGround_ + math::Up * kGroundRayLift);
  body_->SetVelocity(Vector3(0));
  airborneTime_ = 0;
  RescuedFromFall();
}

void Animal::UpdateTimedStates(float dt) {
  sinceJump_ += dt;
  airborneTime_ = (grounded_ || swimming_) ? 0 : airborneTime_ + dt;
  if (IsDead()) {
    // EndAttack switches the triggers off but also sets a living state, so Death has to be set
    // after it.
    if (state_ == AnimalState::Attack) EndAttack();
    SetState(AnimalState::Death);
    return;
  }
  AnimalState free = swimming_ ? AnimalState::Swim : AnimalState::Locomotion;
  switch (state_) {
    // Reached only when life has risen above zero again, which brings the animal back to moving.
    case AnimalState::Death:
      SetState(free);
      break;
    case AnimalState::Attack:
      stateTimer_ -= dt;
      if (stateTimer_ <= 0 || swimming_) EndAttack();
      break;
    case AnimalState::Action:
      stateTimer_ -= dt;
      if (stateTimer_ <= 0 || swimming_) SetState(free);
      break;
    case AnimalState::Jump:
      if (swimming_) {
        jumping_ = false;
        SetState(AnimalState::Swim);
      } else if (grounded_) {
        jumping_ = false;
        SetState(AnimalState::Locomotion);
        // Raised after the state change, so listeners already see Locomotion. Drops too short to
        // enter Jump raise no landing.
        Landed();
      }
      break;
    case AnimalState::Locomotion:
    case AnimalState::Swim:
      if (swimming_)
        SetState(AnimalState::Swim);
      else if (!grounded_ && (jumping_ || airborneTime_ > kFallBeforeJumpState))
        SetState(AnimalState::Jump);
      else
        SetState(AnimalState::Locomotion);
      break;
  }
}

// At most one request is taken per step, with attack before action before jump. A jump that loses
// out stays pending until its buffer time ends, while Action is not cleared here, so holding it
// repeats the action.
void Animal::TakeRequests() {
  bool busy = state_ == AnimalState::Attack || state_ == AnimalState::Action;
  // The Locomotion test also rules out starting anything while swimming, jumping or dead.
  bool free = state_ == AnimalState::Locomotion && grounded_;
  if (attack1_ && free) {
    attack1_ = false;
    BeginAttack();
    return;
  }
  // An attack asked for during another attack or action follows it; anywhere else it is dropped.
  if (attack1_ && !busy) attack1_ = false;
  if (Action && actionID >= 0 && free) {
    BeginAction();
    return;
  }
  if (jumpRequest_ > 0 && free) TryJump();
}

void Animal::BeginAttack() {
  if (!attacks.empty()) {
    size_t pick = attacks.size() > 1 ? static_cast<size_t>(Random::Range(0, static_cast<int>(attacks.size()))) : 0;
    attack_ = attacks[pick];
  } else {
    // An empty attack list still gives one attack with the struct's defaults: index 1 for 0.6
    // seconds.
    attack_ = AnimalAttack{};
  }
  stateTimer_ = attack_.duration;
  SetState(AnimalState::Attack);
  for (AttackTrigger* t : AttackTriggers())
    if (t->index == attack_.index) t->Activate();
  AttackStarted(attack_.index);
}

void Animal::EndAttack() {
  for (AttackTrigger* t : AttackTriggers())
    if (t->IsActive()) t->Deactivate();
  SetState(swimming_ ? AnimalState::Swim : AnimalState::Locomotion);
}

void Animal::BeginAction() {
  auto it = actionDurations.find(actionID);
  stateTimer_ = it != actionDurations.end() ? it->second : defaultActionDuration;
  // Kept apart from actionID, which the driver may change while this action is still playing.
  runningAction_ = actionID;
  SetState(AnimalState::Action);
  ActionStarted(actionID);
}

void Animal::TryJump() {
  jumpRequest_ = 0;
  jumping_ = true;
  sinceJump_ = 0;
  // Locomote runs later in this same step; if the animal still counted as grounded, it would
  // replace the upward velocity with the slope's.
  grounded_ = false;
  SetState(AnimalState::Jump);
  Vector3 v = body_->velocity();
  float g = std::max(0.01f, -Physics::gravity().y);
  // Take-off speed that just reaches jumpHeight: 1.2 units under a gravity of 9.81 needs sqrt(2 *
  // 9.81 * 1.2), about 4.85 units/s. The floor on g keeps the root valid when gravity is zero or
  // points up.
  v.y = std::sqrt(2 * g * jumpHeight);
  body_->SetVelocity(v);
  Jumped();
}

// Expects input already past the dead zone; swimming overrides sprint, and sprint overrides the
// amount.
Gait Animal::GaitFor(float amount) const {
  if (swimming_) return Gait::Swim;
  if (sprint_) return Gait::Sprint;
  if (amount <= 0.45f) return Gait::Walk;
  if (amount <= 0.8f) return Gait::Trot;
  return Gait::Run;
}

const GaitSpeed& Animal::SpeedOf(Gait gait) const {
  switch (gait) {
    case Gait::Trot:
      return trotSpeed;
    case Gait::Run:
      return runSpeed;
    case Gait::Sprint:
      return sprintSpeed;
    case Gait::Swim:
      return swimSpeed;
    default:
      return walkSpeed;
  }
}

// Returns a signed speed along the heading, negative for backing up, and sets gait_ on the way.
// desiredYaw is meaningful only when hasDesiredYaw comes back true; otherwise turnInput drives the
// turn.
float Animal::TargetSpeed(float& turnInput, float& desiredYaw, bool& hasDesiredYaw) {
  turnInput = 0;
  hasDesiredYaw = false;
  if (inputMode_ == InputMode::Axes) {
    float vertical = moveInput_.z;
    turnInput = moveInput_.x;
    // turnInput is already stored, so the animal can still turn on the spot.
    if (std::abs(vertical) < kInputDeadZone) {
      gait_ = Gait::Idle;
      return 0;
    }
    if (vertical < 0) {
      // Backing up is a slow walk; turning round is the way to run off.
      gait_ = swimming_ ? Gait::Swim : Gait::Walk;
      return -SpeedOf(gait_).MoveSpeed() * std::min(1.f, -vertical) * 0.6f;
    }
    gait_ = GaitFor(vertical);
    // On land the gait alone decides the speed; in water it scales with the input and is full from
    // two thirds upwards.
    float share = gait_ == Gait::Swim ? std::min(1.f, vertical * 1.5f) : 1.f;
    return SpeedOf(gait_).MoveSpeed() * share;
  }
  float amount = glm::length(moveInput_);
  if (amount < kInputDeadZone) {
    gait_ = Gait::Idle;
    return 0;
  }
  desiredYaw = glm::degrees(std::atan2(moveInput_.x, moveInput_.z));
  hasDesiredYaw = true;
  gait_ = GaitFor(amount);
  // Slow down for sharp turns so the animal arcs instead of sliding sideways.
  float off = std::abs(math::DeltaAngle(YawOf(transform()->rotation()), desiredYaw));
  // 1 when facing the target and 0 when facing away; squared below, a target 90 degrees off leaves
  // 0.5 * 0.5 = a quarter of the speed, and one straight behind makes the animal turn on the spot.
  float alignment = 0.5f + 0.5f * std::cos(glm::radians(off));
  float share = gait_ == Gait::Swim ? std::min(1.f, amount * 1.5f) : 1.f;
  return SpeedOf(gait_).MoveSpeed() * share * alignment * alignment;
}

void Animal::Locomote(float dt) {
  float turnInput = 0, desiredYaw = 0;
  bool hasDesiredYaw = false;
  float target = TargetSpeed(turnInput, desiredYaw, hasDesiredYaw);
  bool locked = state_ == AnimalState::Attack || state_ == AnimalState::Action || state_ == AnimalState::Death;
  bool airborne = !grounded_ && !swimming_;
  if (locked) target = 0;

  // A target in the opposite direction counts as braking, so reversing uses deceleration until
  // speed_ reaches zero.
  bool speedingUp = std::abs(target) > std::abs(speed_) && target * speed_ >= 0;
  float rate = speedingUp ? acceleration : deceleration;
  if (airborne) rate *= airControl;
  speed_ = math::MoveTowards(speed_, target, rate * dt);

  float runSpeedNow = std::max(0.01f, runSpeed.MoveSpeed());
  // Faster animals turn in wider arcs: with the defaults, half of run speed gives 210 degrees/s,
  // midway between 270 and 150.
  float turn = math::Lerp(turnSpeed, runTurnSpeed, std::abs(speed_) / runSpeedNow);
  if (swimming_ || gait_ == Gait::Sprint) turn = runTurnSpeed;
  if (airborne) turn *= airControl;
  if (state_ == AnimalState::Attack) turn *= 0.3f;  // aim a little while striking
  if (state_ == AnimalState::Action || state_ == AnimalState::Death) turn = 0;

  float yaw = YawOf(transform()->rotation());
  float newYaw = hasDesiredYaw ? math::MoveTowardsAngle(yaw, desiredYaw, turn * dt) : yaw + turnInput * turn * dt;
  // DeltaAngle handles the wrap, so going from 359 to 1 reads as 2 degrees rather than -358.
  turnRate_ = dt > 0 ? math::DeltaAngle(yaw, newYaw) / dt : 0;
  if (std::abs(turnRate_) > 1e-4f) body_->MoveRotation(math::Euler(0, newYaw, 0));

  // Speed, yaw and turn rate are still kept up for a kinematic body; only the velocity is left to
  // whoever moves it.
  if (body_->isKinematic()) return;
  Vector3 planar = HeadingOf(newYaw) * speed_;
  Vector3 v = body_->velocity();
  // Height of the feet when floating. UpdateSwimming ends swimming below swimDepth -
  // kSwimExitMargin, so wading covers the narrow band above that: with a surface at 10 and the
  // defaults, a bottom between 9.3 and 9.4.
  float floatY = waterSurface_ - swimDepth;
  // Where the bottom is too high to float over, a swimmer wades.
  bool wading = swimming_ && groundFound_ && groundDistance_ <= groundCheckDistance && groundY_ > floatY;
  if (swimming_ && !wading) {
    float feetY = transform()->position().y;
    // Closes the gap in proportion to its size: 0.25 units too low rises at 1 unit/s, while a full
    // unit too low is capped at 2.
    float vy = math::Clamp((floatY - feetY) * 4, -3.f, 2.f);
    // A shore rising ahead: climb it rather than press the body into it.
    float bottomAhead = 0;
    // The climb rate lifts the feet to the bottom's height by the time they get there: a rise of
    // 0.4 at speed 2 needs 0.4 / 0.8 * 2 = 1 unit/s. It may exceed the floating cap.
    if (speed_ > 0 && BottomAhead(HeadingOf(newYaw), bottomAhead) && bottomAhead > feetY)
      vy = std::max(vy, (bottomAhead - feetY) / kShoreProbeAhead * speed_);
    v = planar + math::Up * vy;
  } else if (grounded_ || wading) {
    // Along the slope, at the same speed, so hills neither slow the animal nor launch it; a swimmer whose
    // feet reach the bottom wades up it the same way.
    Vector3 along = AlongGround(planar);
    float vy = along.y;
    if (!swimming_ && groundDistance_ > kSeparatedFromGround) vy = std::min(vy, v.y);  // over a crest: fall back
    v = {along.x, vy, along.z};
  } else {
    // The vertical speed is left as it was, so gravity and the jump shape the arc.
    v = {planar.x, v.y, planar.z};
  }
  body_->SetVelocity(v);
}

// The ray starts above the feet to find a rising bottom and ends half a unit below them. height is
// untouched when nothing is hit.
bool Animal::BottomAhead(const Vector3& heading, float& height) const {
  Vector3 from = transform()->position() + heading * kShoreProbeAhead + math::Up * (swimDepth + 1);
  auto hit = Physics::Raycast(from, -math::Up, swimDepth + 1.5f, groundLayers, false);
  if (hit) height = hit->point.y;
  return hit.has_value();
}

// Removes the part of the vector pointing into the slope, then restores its length. At 5 units/s
// straight up a 30 degree slope this gives about 4.33 across and 2.5 up.
Vector3 Animal::AlongGround(const Vector3& planar) const {
  Vector3 along = planar - groundNormal_ * glm::dot(planar, groundNormal_);
  float len = glm::length(along);
  if (len > 1e-5f) along *= glm::length(planar) / len;
  return along;
}

// Changes of state go through here so that runningAction_ is cleared however an action ends.
void Animal::SetState(AnimalState state) {
  if (state_ == AnimalState::Action && state != AnimalState::Action) runningAction_ = -1;
  state_ = state;
}

void Animal::UpdateAnimator() {
  if (animator_) AnimalAnimator::WriteParameters(*animator_, *this, turnRate_, runningAction_);
}

}  // namespace engine
