#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Quorvane::Game {

// The plain combat values of a Character, set in the scene. Every write through a property raises its
// change event; only Health is bounded (from above, by maxHealth).
class CharacterStats : public engine::Component {
 public:
  engine::Event<> HealthChanged;
  engine::Event<> SpeedChanged;
  engine::Event<> RotationSpeedChanged;
  engine::Event<> DamageChanged;
  engine::Event<> JumpForceChanged;

  float health = 10;
  float maxHealth = 10;
  float speed = 3;           // forward speed at full Vertical input, units per second
  float rotationSpeed = 90;  // kept for the scene; turning uses a fixed rate
  float damage = 1;
  float jumpForce = 5;

  float Health() const { return health; }
  // Stores min(value, maxHealth); there is no lower bound.
  void SetHealth(float value);
  float MaxHealth() const { return maxHealth; }
  // Does not clamp the current health and raises nothing.
  void SetMaxHealth(float value) { maxHealth = value; }
  float Speed() const { return speed; }
  void SetSpeed(float value);
  float RotationSpeed() const { return rotationSpeed; }
  void SetRotationSpeed(float value);
  float Damage() const { return damage; }
  void SetDamage(float value);
  float JumpForce() const { return jumpForce; }
  void SetJumpForce(float value);
};

}  // namespace Quorvane::Game
