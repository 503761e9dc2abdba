#pragma once
#include <string>

#include "data/LevelData.h"
#include "engine/core/Object.h"
#include "game/GameState.h"

namespace Quorvane::Data::Levels {

// Collect a number of coins; counts every coin the hub reports while the quest runs.
class LevelCollectCoins : public Level {
 public:
  // The goal fields are the level record's own; a kind adds its progress and the hub it listens to.
  int32_t currentCoins = 0;
  engine::Ref<Game::GameState> state;

  void Listen(Game::GameState* state) override;
  void Unlisten() override;
  std::string GetLevelInfo() const override;

  void OnCoinPicked();
};

}  // namespace Quorvane::Data::Levels
