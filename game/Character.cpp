/*
 * Drives a character from its input fields: each Update probes the ground, then picks at most one
 * of attack, move, idle and jump, in that order. Attack and jump each raise a flag that a
 * coroutine lowers after the cooldown, and Update reads those flags to hold actions back. Awake
 * must have found the stats, which are used unchecked.
 */
#include "game/Character.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/CharacterDamager.h"
#include "game/CharacterSounds.h"
#include "game/CharacterStats.h"
#include "game/ChracterAnimator.h"

namespace Quorvane::Game {

namespace {
constexpr float kAttackCooldown = 0.5f;
constexpr float kJumpCooldown = 0.8f;
constexpr float kMoveDeadZone = 0.2f;
constexpr float kTurnDeadZone = 0.25f;
constexpr float kTurnDegreesPerSecond = 90;
constexpr float kGroundProbeRadius = 0.15f;
}  // namespace

void Character::Awake() {
  rb = GetComponent<engine::Rigidbody>();
  stats = GetComponent<CharacterStats>();
  animator = GetComponent<ChracterAnimator>();
  // Children may not be marked active yet while their parent wakes.
  damager = GetComponentInChildren<CharacterDamager>(true);
}

bool Character::IsDead() const { return stats->Health() <= 0; }

void Character::GetHit(IDamagable* damager, float damage) {
  // Only the top is capped: negative damage heals up to maxHealth, while a heavy hit may leave
  // health below zero, which IsDead counts as dead.
  stats->health = std::min(stats->maxHealth, stats->health - damage);
  stats->HealthChanged();
  CharacterSounds::PlayVaried(GET_HIT_SOUND);
}

bool Character::IsGrounded() const {
  // One touching probe is enough and null entries are skipped. With no probes the character is
  // never grounded, so it can't attack, move or jump.
  for (engine::Transform* probe : checkGroundPos)
    if (probe && engine::Physics::CheckSphere(probe->position(), kGroundProbeRadius, groundMask, false)) return true;
  return false;
}

void Character::Update() {
  grounded = IsGrounded();
  // For the whole attack cooldown nothing below runs, so the character neither moves nor jumps and
  // its animation state is left alone.
  if (justAttacked) return;
  if (attack_ && grounded) {
    DoAttack();
    return;
  }
  bool moving = std::abs(vertical_) > kMoveDeadZone || std::abs(horizontal_) > kMoveDeadZone;
  // justJumped matters here because the probes may still touch the ground just after take-off, and
  // Move would then overwrite the jump's velocity. A waiting jump_ also blocks moving, so control
  // reaches DoJump.
  bool free = grounded && !attack_ && !jump_ && !justJumped;
  if (moving && free) {
    Move(vertical_, horizontal_);
    if (animator) animator->SetState(ChracterAnimator::State::Move);
    return;
  }
  if (free) {
    if (animator) animator->SetState(ChracterAnimator::State::Idle);
    return;
  }
  if (jump_ && grounded && !justJumped) DoJump();
}

void Character::DoAttack() {
  attack_ = false;
  justAttacked = true;
  StartCoroutine(AttackCooldown());
  if (animator) animator->SetState(ChracterAnimator::State::Attack);
  if (damager) damager->Attack(this, stats->Damage());
  const std::string& sound =
      ATTACK_SOUNDS[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(ATTACK_SOUNDS.size())))];
  CharacterSounds::PlayVaried(sound);
}

void Character::DoJump() {
  jump_ = false;
  justJumped = true;
  StartCoroutine(JumpCooldown());
  // Forward plus twice up, normalized, is about 0.45 forward and 0.89 up, so a JumpForce of 10
  // pushes roughly 4.5 ahead and 8.9 upwards.
  engine::Vector3 direction = engine::math::Normalized(transform()->forward() + 2.f * transform()->up());
  if (rb) rb->AddForce(direction * stats->JumpForce(), engine::ForceMode::Impulse);
  if (animator) animator->SetState(ChracterAnimator::State::InAir);
  CharacterSounds::PlayVaried(JUMP_SOUND);
}

void Character::Move(float vertical, float horizontal) {
  if (!rb) return;
  // The zero w keeps the matrix from adding the object's position to the velocity.
  engine::Vector4 local(0, 0, stats->Speed() * vertical, 0);
  rb->SetVelocity(engine::Vector3(transform()->localToWorldMatrix() * local));
  if (std::abs(horizontal) > kTurnDeadZone) {
    // Half input over a 0.02 s frame turns 90 * 0.5 * 0.02 = 0.9 degrees; a second such frame
    // within the same physics step starts from the pending turn and asks for 1.8.
    float degrees = kTurnDegreesPerSecond * horizontal * engine::Time::deltaTime();
    // Frames outnumber physics steps: a turn asked for before the last one was applied builds on it.
    bool pending = hasPendingTurn_ && pendingTurnStep_ == engine::Time::fixedTime();
    engine::Quaternion from = pending ? pendingTurn_ : rb->rotation();
    pendingTurn_ = from * engine::math::AngleAxis(degrees, engine::math::Up);
    pendingTurnStep_ = engine::Time::fixedTime();
    hasPendingTurn_ = true;
    rb->MoveRotation(pendingTurn_);
  }
}

engine::Routine Character::AttackCooldown() {
  co_await engine::WaitSeconds(kAttackCooldown);
  justAttacked = false;
}

engine::Routine Character::JumpCooldown() {
  co_await engine::WaitSeconds(kJumpCooldown);
  justJumped = false;
}

}  // namespace Quorvane::Game
