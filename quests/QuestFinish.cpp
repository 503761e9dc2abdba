/*
 * Tells the hub that the level is finished when the player enters the trigger; other colliders are
 * ignored.
 */
#include "quests/QuestFinish.h"

#include "game/GameState.h"
#include "quests/QuestTags.h"
#include "quests/QuestWorld.h"

namespace Quorvane::Data::Levels {

void QuestFinish::OnTriggerEnter(engine::Collider* other) {
  if (!IsPlayer(other)) return;
  if (auto* hub = Hub()) hub->LevelFinished();
}

}  // namespace Quorvane::Data::Levels
