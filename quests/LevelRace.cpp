/*
 * Finishes the level at the first point the hub reports, with no count kept.
 */
#include "quests/LevelRace.h"

#include "engine/platform/Localization.h"

namespace Quorvane::Data::Levels {

void LevelRace::Listen(Game::GameState* hub) {
  state = hub;
  hub->PointReached.Add(this, &LevelRace::OnPointReached);
}

void LevelRace::Unlisten() {
  if (auto* hub = state.Get()) hub->PointReached.Remove(this, &LevelRace::OnPointReached);
}

void LevelRace::OnPointReached() {
  // The event carries no point, so the level cannot tell one from another.
  if (auto* hub = state.Get()) hub->LevelFinished();
}

std::string LevelRace::GetLevelInfo() const {
  return engine::Localization::Shared().Get(shortDescriptionLocalizationKey);
}

// loseMessage holds a localization key, looked up at each call.
std::string LevelRace::GetLoseMessage() const { return engine::Localization::Shared().Get(loseMessage); }

}  // namespace Quorvane::Data::Levels
