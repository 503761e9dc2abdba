/*
 * Swaps the player animal's swim rate for a fixed one while enabled and puts the saved rate back
 * when disabled.
 */
#include "quests/SwimModifier.h"

#include "engine/animal/Animal.h"
#include "engine/core/GameObject.h"
#include "game/Player.h"
#include "quests/QuestWorld.h"

namespace Quorvane::Data::Levels {

void SwimModifier::OnEnable() {
  Game::Player* player = HubPlayer();
  engine::Animal* animal = player ? player->GetComponent<engine::Animal>() : nullptr;
  animal_ = animal;
  // With no animal the Ref stays empty, so OnDisable has nothing to restore.
  if (!animal) return;
  initialSpeed = animal->swimSpeed.animSpeed;
  animal->swimSpeed.animSpeed = kSwimRate;
}

void SwimModifier::OnDisable() {
  engine::Animal* animal = animal_.Get();
  animal_.Reset();
  if (!animal) return;
  animal->swimSpeed.animSpeed = initialSpeed;
}

}  // namespace Quorvane::Data::Levels
