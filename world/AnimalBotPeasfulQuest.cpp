/*
 * Holds a quest animal at speed 0 from activation and starts a routine that is given the player
 * and the saved speed.
 */
#include "world/AnimalBotPeasfulQuest.h"

#include "engine/core/GameObject.h"
#include "world/QuestBotDistance.h"

namespace Quorvane::Game {

void AnimalBotPeasfulQuest::OnEnable() {
  AnimalBotPeasful::OnEnable();
  player = QuestBotDistance::FindPlayer();
  // Must come before the zeroing, or OnDisable would restore 0.
  initialSpeed = speed;
  speed = 0;
  StartCoroutine(QuestBotDistance::ChangeSpeed(this, player, initialSpeed, speed));
}

void AnimalBotPeasfulQuest::OnDisable() {
  // The next activation starts again from the template's speed.
  speed = initialSpeed;
  AnimalBotPeasful::OnDisable();
}

engine::Routine AnimalBotPeasfulQuest::Death() { return QuestBotDistance::VanishNextFrame(gameObject()); }

}  // namespace Quorvane::Game
