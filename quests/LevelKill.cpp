/*
 * Counts kills reported by the hub and finishes the level once enough of them match.
 */
#include "quests/LevelKill.h"

#include "engine/platform/Localization.h"

namespace Quorvane::Data::Levels {

void LevelKill::Listen(Game::GameState* hub) {
  kills = 0;
  state = hub;
  hub->BotKill.Add(this, &LevelKill::OnBotKilled);
}

void LevelKill::Unlisten() {
  if (auto* hub = state.Get()) hub->BotKill.Remove(this, &LevelKill::OnBotKilled);
}

// Every kill refreshes the line and tests the goal, also one of another animal.
void LevelKill::OnBotKilled(std::string nameKilled) {
  // A substring is enough: with specialName "Wolf" both "Wolf(Clone)" and "GreyWolf" count. An
  // empty specialName matches every name.
  if (!needToKillSpecialName || nameKilled.find(specialName) != std::string::npos) ++kills;
  // Comes before the finish, so the line already shows the last kill.
  LevelInfoChanged();
  if (kills >= needKills)
    if (auto* hub = state.Get()) hub->LevelFinished();
}

std::string LevelKill::GetLevelInfo() const {
  auto& texts = engine::Localization::Shared();
  return texts.Get(specialNameLocalizationName) + ". " + texts.Get("killed") + ": " + std::to_string(kills) + "/" +
         std::to_string(needKills);
}

}  // namespace Quorvane::Data::Levels
