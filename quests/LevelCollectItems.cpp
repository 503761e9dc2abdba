/*
 * Counts the collected items whose identifier matches the goal, from Listen until Unlisten, and
 * finishes the level at the needed number.
 */
#include "quests/LevelCollectItems.h"

#include "engine/platform/Localization.h"

namespace Quorvane::Data::Levels {

void LevelCollectItems::Listen(Game::GameState* hub) {
  // A level listened to again starts from 0.
  currentItems = 0;
  state = hub;
  hub->ItemCollected.Add(this, &LevelCollectItems::OnItemCollected);
}

void LevelCollectItems::Unlisten() {
  // The hub may already be gone, and then there is nothing to remove.
  if (auto* hub = state.Get()) hub->ItemCollected.Remove(this, &LevelCollectItems::OnItemCollected);
}

void LevelCollectItems::OnItemCollected(std::string item) {
  if (item != itemName) return;
  ++currentItems;
  if (currentItems >= needItems)
    if (auto* hub = state.Get()) hub->LevelFinished();
  LevelInfoChanged();
}

std::string LevelCollectItems::GetLevelInfo() const {
  return engine::Localization::Shared().Get(itemLocalizationName) + ": " + std::to_string(currentItems) + "/" +
         std::to_string(needItems);
}

}  // namespace Quorvane::Data::Levels
