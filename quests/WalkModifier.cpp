#include "quests/WalkModifier.h"

#include "engine/animal/Animal.h"
#include "engine/core/GameObject.h"
#include "game/Player.h"
#include "quests/QuestWorld.h"

namespace Quorvane::Data::Levels {

void WalkModifier::OnEnable() {
  Game::Player* player = HubPlayer();
  animal_ = player ? player->GetComponent<engine::Animal>() : nullptr;
  if (!animal_) return;
  runSpeedInitial = animal_->runSpeed.animSpeed;
  animal_->runSpeed.animSpeed = modificationRate;
  walkSpeedInitial = animal_->walkSpeed.animSpeed;
  animal_->walkSpeed.animSpeed = modificationRate;
  trotSpeedInitial = animal_->trotSpeed.animSpeed;
  animal_->trotSpeed.animSpeed = modificationRate;
  swimSpeedInitial = animal_->swimSpeed.animSpeed;
  animal_->swimSpeed.animSpeed = modificationRate;
}

void WalkModifier::OnDisable() {
  if (!animal_) return;
  animal_->runSpeed.animSpeed = runSpeedInitial;
  animal_->walkSpeed.animSpeed = walkSpeedInitial;
  animal_->trotSpeed.animSpeed = trotSpeedInitial;
  animal_->swimSpeed.animSpeed = swimSpeedInitial;
  animal_ = nullptr;
}

}  // namespace Quorvane::Data::Levels
