/*
 * Starts an aggressive quest animal at speed 0, with its own speed kept in initialSpeed until it
 * is disabled.
 */
#include "world/AnimalBotQuest.h"

#include "engine/core/GameObject.h"
#include "world/QuestBotDistance.h"

namespace Quorvane::Game {

void AnimalBotQuest::OnEnable() {
  AnimalBot::OnEnable();
  player = QuestBotDistance::FindPlayer();
  // Saved before the zeroing; the other order would lose the template's speed.
  initialSpeed = speed;
  speed = 0;
  StartCoroutine(QuestBotDistance::ChangeSpeed(this, player, initialSpeed, speed));
}

void AnimalBotQuest::OnDisable() {
  // The next activation starts again from the template's speed.
  speed = initialSpeed;
  AnimalBot::OnDisable();
}

engine::Routine AnimalBotQuest::Death() { return QuestBotDistance::VanishNextFrame(gameObject()); }

}  // namespace Quorvane::Game
