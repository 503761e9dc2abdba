/*
 * Registers the quest level kinds and the achievement kinds through their modules' own functions.
 */
#include "game/launch/ContentKinds.h"

#include "progression/achievements/AchievementKinds.h"
#include "quests/LevelFactory.h"

namespace Quorvane::Launch {

void RegisterContentKinds() {
  Data::Levels::RegisterLevelKinds();
  Data::Achievement::RegisterAchievementKinds();
}

}  // namespace Quorvane::Launch
