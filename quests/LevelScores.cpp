/*
 * Copies the hub's score total into currentScores on each change and reports LevelFinished when it
 * meets needScores.
 */
#include "quests/LevelScores.h"

#include "engine/platform/Localization.h"

namespace Quorvane::Data::Levels {

void LevelScores::Listen(Game::GameState* hub) {
  currentScores = 0;
  state = hub;
  hub->LevelScoresChanged.Add(this, &LevelScores::OnScoresChanged);
}

void LevelScores::Unlisten() {
  if (auto* hub = state.Get()) hub->LevelScoresChanged.Remove(this, &LevelScores::OnScoresChanged);
}

void LevelScores::OnScoresChanged(int newScores) {
  currentScores = newScores;
  // Meeting the goal exactly counts: with needScores at 50, a total of 49 does nothing, while 50
  // and 60 each report a finish.
  if (newScores >= needScores)
    if (auto* hub = state.Get()) hub->LevelFinished();
}

std::string LevelScores::GetLevelInfo() const {
  return engine::Localization::Shared().Get("scores") + ": " + std::to_string(currentScores) + "/" +
         std::to_string(needScores);
}

}  // namespace Quorvane::Data::Levels
