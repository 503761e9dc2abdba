#pragma once
#include <map>
#include <string_view>
#include <vector>

#include "engine/animal/Gait.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Animator;
class AttackTrigger;
class Rigidbody;

// What an animal is doing, as its animator shows it. The animator states carry the tags of StateTag.
enum class AnimalState { Locomotion, Jump, Swim, Attack, Action, Death };

// One attack of an animal: the attack triggers of `index` are live for `duration` seconds of game time.
struct AnimalAttack {
  int index = 1;
  float duration = 0.6f;
};

// The animal controller: moves, turns, jumps, swims and attacks an animal from input (AnimalInput) or
// from an AI target (AnimalAI), and drives its animator.
//
// The body is a dynamic Rigidbody with frozen rotation on the animal's object (added when missing): the
// animal sets its velocity every physics step and its yaw directly, so obstacles, other bodies, joints and
// pushes act on it as on any body. The object's origin is the animal's feet; a ray cast down to the ground
// layers finds the ground, and velocity follows the ground's slope so the animal neither bounces downhill
// nor pushes into hills. Deep water (trigger volumes on the water layers, or below waterHeight) makes it
// swim: gravity off, floating at swimDepth below the surface, with the swim gait. Keep the animal's own
// solid colliders off its ground layers (the ray ignores only the shape it starts in).
//
// Inputs are levels that the driver writes each frame (movement, sprint, action) or requests that the
// animal takes when it can (jump, attack). Everything moves in FixedUpdate on game time.
class Animal : public Component {
 public:
  // The animal's health, read and written by the game.
  float life = 20;
  float attackStrength = 1;

  GaitSpeed walkSpeed{1.6f};
  GaitSpeed trotSpeed{3.2f};
  GaitSpeed runSpeed{5.5f};
  GaitSpeed sprintSpeed{8.5f};
  GaitSpeed swimSpeed{2.2f};

  float acceleration = 10;      // units/s^2 when speeding up
  float deceleration = 14;      // units/s^2 when slowing down
  float turnSpeed = 270;        // degrees/s when standing or walking
  float runTurnSpeed = 150;     // degrees/s at full run; sprint and swim turn at this rate too
  float airControl = 0.3f;      // share of acceleration and turning while in the air
  float jumpHeight = 1.2f;      // units above the take-off point
  float jumpBufferTime = 0.2f;  // a jump pressed this long before landing is still taken

  int groundLayers = 1 << 0;  // layer mask of what counts as ground
  float groundCheckDistance = 0.3f;
  int waterLayers = 1 << 4;  // layer mask of water trigger volumes
  bool useWaterHeight = false;
  float waterHeight = 0;   // a flat water level, when useWaterHeight
  float swimDepth = 0.7f;  // water this deep above the ground makes the animal swim
  // Falling this far below the last ground stood on, for longer than fallRescueTime, means there is no
  // ground below (a gap in the world, a teleport into the void): the animal is put back where it last
  // stood. 0 turns the rescue off.
  float fallRescueDepth = 40;
  float fallRescueTime = 2;

  std::vector<AnimalAttack> attacks{{1, 0.6f}};
  std::map<int, float> actionDurations{{2, 1.4f}};  // seconds per action id (2 is eating)
  float defaultActionDuration = 1.0f;

  Event<> Jumped;  // take-off (the jump sound)
  Event<> Landed;
  Event<> RescuedFromFall;
  Event<int> AttackStarted;  // index of the attack (the attack sound)
  Event<int> ActionStarted;  // action id

  // Movement relative to the animal's heading: vertical forward/back, horizontal turns. -1..1.
  void SetMovementAxes(float horizontal, float vertical);
  // Movement toward a world direction; its length (0..1) picks the gait. The animal turns toward it.
  void SetMoveDirection(const Vector3& direction);
  void StopMoving();
  Vector3 MoveInput() const { return moveInput_; }

  bool Sprint() const { return sprint_; }
  void SetSprint(bool sprint) { sprint_ = sprint; }
  // Requests a jump; taken at the next physics step on the ground (or within jumpBufferTime of landing).
  void SetJump(bool jump);
  // First attack input: requests one attack, taken as soon as the animal is free to attack.
  bool Attack1() const { return attack1_; }
  void SetAttack1(bool attack);

  // The action input: while Action is set and actionID >= 0 the animal performs that action when free.
  int actionID = -1;
  bool Action = false;
  void StartAction(int id) { actionID = id, Action = true; }

  bool Swimming() const { return swimming_; }
  // Switching swimming off (after a teleport out of the water) lets the next step decide afresh.
  void SetSwimming(bool swimming);
  bool Grounded() const { return grounded_; }
  bool IsDead() const { return life <= 0; }
  AnimalState State() const { return state_; }
  Gait CurrentGait() const { return gait_; }
  float CurrentSpeed() const { return speed_; }  // along the heading, units/s
  Vector3 GroundNormal() const { return groundNormal_; }
  float WaterSurface() const { return waterSurface_; }  // meaningful while InWater()
  bool InWater() const { return inWater_; }
  int CurrentAttackIndex() const { return state_ == AnimalState::Attack ? attack_.index : 0; }

  // Tag of the current animator state ("Jump", "Action", "Attack", "Swim", "Death", or "" on the ground).
  static std::string_view StateTag(AnimalState state);
  bool CurrentStateHasTag(std::string_view tag) const;

  Animator* animator() const { return animator_; }
  Rigidbody* body() const { return body_; }
  // The live attack triggers below the animal.
  std::vector<AttackTrigger*> AttackTriggers() const;
  // Collects the attack triggers below the animal again (after adding some at run time).
  void RefreshAttackTriggers();

 protected:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDisable() override;

 private:
  void ProbeGround();
  void ProbeWater();
  void UpdateSwimming();
  void UpdateTimedStates(float dt);
  void RescueFromFall();
  void TakeRequests();
  void BeginAttack();
  void EndAttack();
  void BeginAction();
  void TryJump();
  void Locomote(float dt);
  float TargetSpeed(float& turnInput, float& desiredYaw, bool& hasDesiredYaw);
  Gait GaitFor(float amount) const;
  const GaitSpeed& SpeedOf(Gait gait) const;
  Vector3 AlongGround(const Vector3& planar) const;
  bool BottomAhead(const Vector3& heading, float& height) const;
  void SetState(AnimalState state);
  void UpdateAnimator();

  Rigidbody* body_ = nullptr;
  Animator* animator_ = nullptr;
  std::vector<Ref<AttackTrigger>> triggers_;  // handles: a volume may be destroyed on its own

  enum class InputMode { Axes, Direction };
  InputMode inputMode_ = InputMode::Axes;
  Vector3 moveInput_{0};  // axes: (horizontal, 0, vertical); direction: world vector
  bool sprint_ = false;
  float jumpRequest_ = 0;  // seconds left of a pending jump request
  bool attack1_ = false;

  AnimalState state_ = AnimalState::Locomotion;
  Gait gait_ = Gait::Idle;
  float speed_ = 0;
  float turnRate_ = 0;  // degrees/s this step, for the animator
  bool grounded_ = false;
  float groundDistance_ = 0;
  bool groundFound_ = false;
  float groundY_ = 0;
  Vector3 groundNormal_{0, 1, 0};
  bool inWater_ = false;
  float waterSurface_ = 0;
  bool swimming_ = false;
  bool jumping_ = false;
  float sinceJump_ = 0;
  float airborneTime_ = 0;
  bool hasSafeGround_ = false;
  Vector3 safeGround_{0};  // where it last stood or swam
  AnimalAttack attack_;
  int runningAction_ = -1;
  float stateTimer_ = 0;
};

}  // namespace engine
