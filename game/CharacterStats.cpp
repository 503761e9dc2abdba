/*
 * Each setter stores its value before raising the event, so a listener reading it back sees the
 * new one; the event is raised even when the value did not change.
 */
#include "game/CharacterStats.h"

#include <algorithm>

namespace Quorvane::Game {

void CharacterStats::SetHealth(float value) {
  // With maxHealth 10, 12 is stored as 10 and -3 stays -3.
  health = std::min(value, maxHealth);
  HealthChanged();
}

void CharacterStats::SetSpeed(float value) {
  speed = value;
  SpeedChanged();
}

void CharacterStats::SetRotationSpeed(float value) {
  rotationSpeed = value;
  RotationSpeedChanged();
}

void CharacterStats::SetDamage(float value) {
  damage = value;
  DamageChanged();
}

void CharacterStats::SetJumpForce(float value) {
  jumpForce = value;
  JumpForceChanged();
}

}  // namespace Quorvane::Game
