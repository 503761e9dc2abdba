#include "quests/SwimModifier.h"

#include "engine/animal/Animal.h"
#include "engine/core/GameObject.h"
#include "game/Player.h"
#include "quests/QuestWorld.h"

namespace Quorvane::Data::Levels {

void SwimModifier::OnEnable() {
  Game::Player* player = HubPlayer();
  animal_ = player ? player->GetComponent<engine::Animal>() : nullptr;
  if (!animal_) return;
  initialSpeed = animal_->swimSpeed.animSpeed;
  animal_->swimSpeed.animSpeed = kSwimRate;
}

void SwimModifier::OnDisable() {
  if (!animal_) return;
  animal_->swimSpeed.animSpeed = initialSpeed;
  animal_ = nullptr;
}

}  // namespace Quorvane::Data::Levels
