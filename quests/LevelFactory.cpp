/*
 * Turns a level kind into an object of the matching class and hands that function to the loader,
 * so the loader needs no knowledge of the single classes.
 */
#include "quests/LevelFactory.h"

#include "quests/LevelCollectCoins.h"
#include "quests/LevelCollectItems.h"
#include "quests/LevelKill.h"
#include "quests/LevelRace.h"
#include "quests/LevelReachPoint.h"
#include "quests/LevelScores.h"
#include "quests/LevelScoresTime.h"
#include "quests/LevelTutorial.h"

namespace Quorvane::Data::Levels {

std::unique_ptr<Level> MakeLevel(LevelKind kind) {
  // There is no default case, so compilers that check enum switches can warn when a new kind is
  // not handled.
  switch (kind) {
    case LevelKind::CollectCoins:
      return std::make_unique<LevelCollectCoins>();
    case LevelKind::CollectItems:
      return std::make_unique<LevelCollectItems>();
    case LevelKind::Kill:
      return std::make_unique<LevelKill>();
    case LevelKind::Race:
      return std::make_unique<LevelRace>();
    case LevelKind::ReachPoint:
      return std::make_unique<LevelReachPoint>();
    case LevelKind::Scores:
      return std::make_unique<LevelScores>();
    case LevelKind::ScoresTime:
      return std::make_unique<LevelScoresTime>();
    case LevelKind::Tutorial:
      return std::make_unique<LevelTutorial>();
  }
  // Reached only by a value outside the cases above; the caller gets a plain Level, not null.
  return std::make_unique<Level>();
}

void RegisterLevelKinds() { SetLevelMaker(&MakeLevel); }

}  // namespace Quorvane::Data::Levels
