#pragma once
#include <string>
#include <vector>

#include "engine/animal/AnimalInput.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "shared/IDamagable.h"

namespace engine {
class Animal;
}

namespace Quorvane::Game {

// The game's side of the player's animal: health (the animal's life) and attack strength for the game,
// the energy that sprinting spends, change events for the HUD, hits and the avatar's sounds. Lives on the
// object tagged "Player", beside the animal controller, and registers the "player" section of the state
// dump while it is enabled.
class Player : public engine::Component, public IDamagable, public engine::SprintRule {
 public:
  engine::Event<> EnergyChanged;
  engine::Event<> HealthChanged;

  static constexpr const char* GET_HIT_SND = "getHit";
  static constexpr const char* JUMP_SND = "jump2";
  static constexpr const char* ATTACK_SND1 = "whoosh1";
  static constexpr const char* ATTACK_SND2 = "whoosh2";
  const std::vector<std::string> ATTACK_SNDS{ATTACK_SND1, ATTACK_SND2};

  engine::Animal* playerAnimal = nullptr;  // found on the same object when created
  bool speedUpActivated = false;           // true while sprinting; written by the sprint rule of the input
  float lastTimeEnergyUsing = 0;           // seconds since energy was last spent
  // Who hit the player last and when (game seconds), so the camera can keep the fight in view.
  engine::Ref<IDamagable> lastAttacker;
  float lastAttackedTime = -1e9f;

  float Health() const;
  // Stores the value, capped at maxHealth (no lower bound), then raises HealthChanged.
  void SetHealth(float value);
  float MaxHealth() const { return maxHealth; }
  // Sets the maximum and heals to it, raising nothing.
  void SetMaxHealth(float value);
  float Energy() const { return energy; }
  // Stores the value clamped to 0 .. maxEnergy, then raises EnergyChanged.
  void SetEnergy(float value);
  float MaxEnergy() const { return maxEnergy; }
  void SetMaxEnergy(float value) { maxEnergy = value; }
  float Damage() const;

  void GetHit(IDamagable* damager, float damage) override;
  engine::Transform* Position() const override;
  bool IsDead() const override;

  // Bound to the animal's jump and attack animation events.
  void PlayJumpSound();
  void OnAttackSnd();

  // Sprinting is granted while energy is above 2.
  bool CanSprint() const override;
  void SprintEvaluated(bool sprinting) override { speedUpActivated = sprinting; }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Guarded by their setters: SetEnergy clamps and raises EnergyChanged, SetMaxHealth heals.
  float energy = 20;  // 0 .. maxEnergy
  float maxEnergy = 20;
  float maxHealth = 20;

  void UpdateEnergy(float dt);
  void HookSprintRule();
  engine::Event<>::Token jumpedToken_ = 0;
  engine::Event<int>::Token attackToken_ = 0;
  int jumps_ = 0, attacks_ = 0;  // since the player was made, for the state dump
};

}  // namespace Quorvane::Game
