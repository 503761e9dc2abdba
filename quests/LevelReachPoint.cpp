/*
 * Turns the hub's PointReached event into LevelFinished for as long as the level listens; it keeps
 * no progress, so the first event received is already enough.
 */
#include "quests/LevelReachPoint.h"

#include "engine/platform/Localization.h"

namespace Quorvane::Data::Levels {

void LevelReachPoint::Listen(Game::GameState* hub) {
  state = hub;
  hub->PointReached.Add(this, &LevelReachPoint::OnPointReached);
}

void LevelReachPoint::Unlisten() {
  // The handle yields null once the hub is gone, and then there is no event left to leave.
  if (auto* hub = state.Get()) hub->PointReached.Remove(this, &LevelReachPoint::OnPointReached);
}

void LevelReachPoint::OnPointReached() {
  if (auto* hub = state.Get()) hub->LevelFinished();
}

std::string LevelReachPoint::GetLevelInfo() const {
  return engine::Localization::Shared().Get(shortDescriptionLocalizationKey);
}

}  // namespace Quorvane::Data::Levels
