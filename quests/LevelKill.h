#pragma once
#include <string>

#include "data/LevelData.h"
#include "engine/core/Object.h"
#include "game/GameState.h"

namespace Quorvane::Data::Levels {

// Kill a number of animals, optionally only those whose object name contains `specialName`.
class LevelKill : public Level {
 public:
  // The goal fields are the level record's own; a kind adds its progress and the hub it listens to.
  int32_t kills = 0;
  engine::Ref<Game::GameState> state;

  void Listen(Game::GameState* state) override;
  void Unlisten() override;
  std::string GetLevelInfo() const override;

  void OnBotKilled(std::string nameKilled);
};

}  // namespace Quorvane::Data::Levels
