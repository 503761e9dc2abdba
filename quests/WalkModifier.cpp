/*
 * Overrides four movement rates of the player's animal while enabled, saving each one first so
 * that OnDisable can put it back.
 */
#include "quests/WalkModifier.h"

#include "engine/animal/Animal.h"
#include "engine/core/GameObject.h"
#include "game/Player.h"
#include "quests/QuestWorld.h"

namespace Quorvane::Data::Levels {

void WalkModifier::OnEnable() {
  Game::Player* player = HubPlayer();
  engine::Animal* animal = player ? player->GetComponent<engine::Animal>() : nullptr;
  animal_ = animal;
  if (!animal) return;
  runSpeedInitial = animal->runSpeed.animSpeed;
  // The rate replaces the old value and does not multiply it: a run at 1.5 and a walk at 1 both
  // become 2.2 by default. Each old value must be saved before its own overwrite.
  animal->runSpeed.animSpeed = modificationRate;
  walkSpeedInitial = animal->walkSpeed.animSpeed;
  animal->walkSpeed.animSpeed = modificationRate;
  trotSpeedInitial = animal->trotSpeed.animSpeed;
  animal->trotSpeed.animSpeed = modificationRate;
  swimSpeedInitial = animal->swimSpeed.animSpeed;
  animal->swimSpeed.animSpeed = modificationRate;
}

void WalkModifier::OnDisable() {
  engine::Animal* animal = animal_.Get();
  animal_.Reset();
  if (!animal) return;
  animal->runSpeed.animSpeed = runSpeedInitial;
  animal->walkSpeed.animSpeed = walkSpeedInitial;
  animal->trotSpeed.animSpeed = trotSpeedInitial;
  animal->swimSpeed.animSpeed = swimSpeedInitial;
}

}  // namespace Quorvane::Data::Levels
