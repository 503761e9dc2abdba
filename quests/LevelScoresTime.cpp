/*
 * Subscribes to the score first, then starts the countdown of time.
 */
#include "quests/LevelScoresTime.h"

namespace Quorvane::Data::Levels {

void LevelScoresTime::Listen(Game::GameState* hub) {
  LevelScores::Listen(hub);
  hub->StartTimer(time, false);
}

}  // namespace Quorvane::Data::Levels
