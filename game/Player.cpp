/*
 * Joins the animal controller to the game's rules for health, energy and sounds. Awake finds or
 * adds the animal, takes its life as the maximum health and subscribes to its jump and attack
 * events; OnDestroy removes those subscriptions. The input component gets this player as its
 * sprint rule and reports through SprintEvaluated, and UpdateEnergy spends or restores energy from
 * that flag each frame. Current health is kept only in the animal's life, so playerAnimal must be
 * set before the health methods are called.
 */
#include "game/Player.h"

#include "engine/animal/Animal.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/StateDump.h"
#include "engine/core/Time.h"
#include "game/CharacterSounds.h"

namespace Quorvane::Game {

namespace {
constexpr float kSprintEnergyFloor = 2;  // sprint is granted only above this
constexpr float kRegenerationDelay = 2;  // seconds after the last sprint before energy comes back
constexpr float kRegenerationPerSecond = 2.5f;
constexpr float kSprintCostPerSecond = 1;
constexpr const char* kDumpSection = "player";
}  // namespace

void Player::Awake() {
  playerAnimal = GetComponent<engine::Animal>();
  if (!playerAnimal) playerAnimal = gameObject()->AddComponent<engine::Animal>();
  maxHealth = playerAnimal->life;
  HookSprintRule();
  jumpedToken_ = playerAnimal->Jumped.Add([this] {
    ++jumps_;
    PlayJumpSound();
  });
  attackToken_ = playerAnimal->AttackStarted.Add([this](int) {
    ++attacks_;
    OnAttackSnd();
  });
}

// Again when starting, in case the input component was added after the player.
void Player::Start() { HookSprintRule(); }

void Player::HookSprintRule() {
  if (auto* input = GetComponent<engine::AnimalInput>()) input->sprintRule = this;
}

void Player::OnDestroy() {
  // Clears the rule only if it is still this player, so a rule set later by another object stays.
  if (auto* input = GetComponent<engine::AnimalInput>(); input && input->sprintRule == this)
    input->sprintRule = nullptr;
  if (playerAnimal) {
    // The listeners capture this, so they must not outlive the player.
    playerAnimal->Jumped.Remove(jumpedToken_);
    playerAnimal->AttackStarted.Remove(attackToken_);
  }
}

void Player::OnEnable() {
  engine::StateDump::Register(kDumpSection, [this] {
    engine::Vector3 p = transform()->position();
    return nlohmann::json{
        {"position", {p.x, p.y, p.z}},
        {"rotation", transform()->eulerAngles().y},
        {"health", Health()},
        {"maxHealth", maxHealth},
        {"energy", energy},
        {"maxEnergy", maxEnergy},
        {"swimming", playerAnimal->Swimming()},
        {"grounded", playerAnimal->Grounded()},
        {"sprinting", speedUpActivated},
        {"gait", engine::GaitName(playerAnimal->CurrentGait())},
        {"speed", playerAnimal->CurrentSpeed()},
        {"jumps", jumps_},
        {"attacks", attacks_},
    };
  });
}

void Player::OnDisable() {
  StopAllCoroutines();
  engine::StateDump::Unregister(kDumpSection);
}

float Player::Health() const { return playerAnimal->life; }

void Player::SetHealth(float value) {
  playerAnimal->life = value;
  // Capped before HealthChanged is raised, so listeners that read Health see the final value.
  if (value > maxHealth) playerAnimal->life = maxHealth;
  HealthChanged();
}

void Player::SetMaxHealth(float value) {
  maxHealth = value;
  playerAnimal->life = value;
}

void Player::SetEnergy(float value) {
  energy = value;
  if (value > maxEnergy)
    energy = maxEnergy;
  else if (value < 0)
    energy = 0;
  EnergyChanged();
}

float Player::Damage() const { return playerAnimal->attackStrength; }

bool Player::IsDead() const { return playerAnimal->life <= 0; }

engine::Transform* Player::Position() const { return transform(); }

void Player::GetHit(IDamagable* damager, float damage) {
  // Damage without a damager, or from the player itself, still counts but leaves the last attacker
  // as it was.
  if (damager && damager != this) {
    lastAttacker = damager;
    lastAttackedTime = engine::Time::time();
  }
  // With 3 life left, 5 damage stores -2, which IsDead counts as dead.
  SetHealth(Health() - damage);
  CharacterSounds::PlayVaried(GET_HIT_SND);
}

void Player::PlayJumpSound() { CharacterSounds::PlayVaried(JUMP_SND); }

void Player::OnAttackSnd() {
  const std::string& sound =
      ATTACK_SNDS[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(ATTACK_SNDS.size())))];
  float volume = engine::Random::Range(0.5f, 0.7f);
  float pitch = engine::Random::Range(0.8f, 1.2f);
  CharacterSounds::Play(sound, volume, pitch);
}

bool Player::CanSprint() const { return Energy() > kSprintEnergyFloor; }

void Player::Update() { UpdateEnergy(engine::Time::deltaTime()); }

// Sprinting from 20 down to 2 takes 18 seconds at 1 per second. Regeneration waits until more than
// 2 seconds have passed without sprinting, then brings 2 back to 20 in 7.2 seconds. SetEnergy
// raises EnergyChanged even when the clamped value stays the same, so listeners are also called
// each frame while energy rests at its maximum.
void Player::UpdateEnergy(float dt) {
  lastTimeEnergyUsing += dt;
  if (speedUpActivated) {
    SetEnergy(Energy() - kSprintCostPerSecond * dt);
    lastTimeEnergyUsing = 0;
  } else if (lastTimeEnergyUsing > kRegenerationDelay) {
    SetEnergy(Energy() + kRegenerationPerSecond * dt);
  }
}

}  // namespace Quorvane::Game
