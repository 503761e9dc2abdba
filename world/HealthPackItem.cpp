/*
 * Shows a green popup, heals through the hub if one exists, and plays the pickup sound.
 */
#include "world/HealthPackItem.h"

#include "game/GameState.h"

namespace Quorvane::Game {

void HealthPackItem::Interract() {
  ShowPopup(HEALTH_STR, engine::Color{0, 1, 0, 1});
  if (GameState* hub = GameState::instance.Get()) hub->AddHealth(kHealth);
  PlaySound();
}

}  // namespace Quorvane::Game
