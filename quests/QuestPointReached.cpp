/*
 * Tells the hub that a point was reached when the player enters the trigger; each new entry
 * reports again.
 */
#include "quests/QuestPointReached.h"

#include "game/GameState.h"
#include "quests/QuestTags.h"
#include "quests/QuestWorld.h"

namespace Quorvane::Data::Levels {

void QuestPointReached::OnTriggerEnter(engine::Collider* other) {
  if (!IsPlayer(other)) return;
  if (auto* hub = Hub()) hub->PlayerReachedPoint();
}

}  // namespace Quorvane::Data::Levels
