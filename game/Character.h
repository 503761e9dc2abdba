#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "shared/IControlable.h"
#include "shared/IDamagable.h"

namespace engine {
class Rigidbody;
}

namespace Quorvane::Game {

class CharacterDamager;
class CharacterStats;
class ChracterAnimator;

// A fighter moved straight through its physics body (not through the animal controller): it walks along
// its heading, turns at 90 degrees per second at full input, jumps with an impulse and strikes the first
// living target in its weapon volume. After a strike it stands 0.5 s, after a jump it waits 0.8 s before
// the next (game time). Input flags stay set until they can be acted on.
class Character : public engine::Component, public IControlable, public IDamagable {
 public:
  CharacterDamager* damager = nullptr;             // first on the object or its children, found when created
  int groundMask = 1 << 0;                         // layers that count as ground; set in the scene
  std::vector<engine::Transform*> checkGroundPos;  // ground probe points; set in the scene
  ChracterAnimator* animator = nullptr;
  engine::Rigidbody* rb = nullptr;
  CharacterStats* stats = nullptr;
  bool justJumped = false;    // true for 0.8 s after a jump
  bool justAttacked = false;  // true for 0.5 s after an attack
  static constexpr const char* GET_HIT_SOUND = "get_hit";
  static constexpr const char* JUMP_SOUND = "jump";
  const std::vector<std::string> ATTACK_SOUNDS{"robotAttack"};
  bool grounded = false;  // result of the last ground probe

  float Horizontal() const override { return horizontal_; }
  void SetHorizontal(float value) override { horizontal_ = value; }
  float Vertical() const override { return vertical_; }
  void SetVertical(float value) override { vertical_ = value; }
  bool Fly() const override { return fly_; }
  void SetFly(bool value) override { fly_ = value; }
  bool Jump() const override { return jump_; }
  void SetJump(bool value) override { jump_ = value; }
  bool Attack() const override { return attack_; }
  void SetAttack(bool value) override { attack_ = value; }

  void GetHit(IDamagable* damager, float damage) override;
  engine::Transform* Position() const override { return transform(); }
  bool IsDead() const override;

  // True when a sphere of radius 0.15 around a probe point touches a solid collider on a ground layer.
  bool IsGrounded() const;
  // Sets the body's whole velocity to speed x vertical along the character's forward (its scale applies)
  // and, beyond a dead zone of 0.25, turns it at 90 x horizontal degrees per second.
  void Move(float vertical, float horizontal);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void DoAttack();
  void DoJump();
  engine::Routine AttackCooldown();
  engine::Routine JumpCooldown();

  float horizontal_ = 0;
  float vertical_ = 0;
  bool fly_ = false;  // stored, never acted on
  bool jump_ = false;
  bool attack_ = false;
  engine::Quaternion pendingTurn_{1, 0, 0, 0};
  double pendingTurnStep_ = 0;  // fixed time of the step the pending turn waits for
  bool hasPendingTurn_ = false;
};

}  // namespace Quorvane::Game
