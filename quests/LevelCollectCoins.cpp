#include "quests/LevelCollectCoins.h"

#include "engine/platform/Localization.h"

namespace Quorvane::Data::Levels {

void LevelCollectCoins::Listen(Game::GameState* hub) {
  currentCoins = 0;
  state = hub;
  hub->CoinPicked.Add(this, &LevelCollectCoins::OnCoinPicked);
}

void LevelCollectCoins::Unlisten() {
  if (auto* hub = state.Get()) hub->CoinPicked.Remove(this, &LevelCollectCoins::OnCoinPicked);
}

// The text does not announce its changes: the mission line keeps what it showed at the start.
void LevelCollectCoins::OnCoinPicked() {
  ++currentCoins;
  if (currentCoins >= needCoins)
    if (auto* hub = state.Get()) hub->LevelFinished();
}

std::string LevelCollectCoins::GetLevelInfo() const {
  return engine::Localization::Shared().Get("coins") + ": " + std::to_string(currentCoins) + "/" +
         std::to_string(needCoins);
}

}  // namespace Quorvane::Data::Levels
