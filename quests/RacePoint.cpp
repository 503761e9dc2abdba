/*
 * Passes the player's entry into an active checkpoint on to the race that checkpoint was
 * initialized with.
 */
#include "quests/RacePoint.h"

#include "quests/QuestTags.h"
#include "quests/RaceQuest.h"

namespace Quorvane::Data::Levels {

void RacePoint::OnTriggerEnter(engine::Collider* other) {
  if (IsPlayer(other) && raceQuest && gameObject()->activeInHierarchy()) raceQuest->PlayerEnter(this);
}

}  // namespace Quorvane::Data::Levels
