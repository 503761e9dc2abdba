#pragma once
#include <string>

#include "data/LevelData.h"
#include "engine/core/Object.h"
#include "game/GameState.h"

namespace Quorvane::Data::Levels {

// Collect a number of quest items of one identifier (exact, case-sensitive).
class LevelCollectItems : public Level {
 public:
  // The goal fields are the level record's own; a kind adds its progress and the hub it listens to.
  int32_t currentItems = 0;
  engine::Ref<Game::GameState> state;

  void Listen(Game::GameState* state) override;
  void Unlisten() override;
  std::string GetLevelInfo() const override;

  void OnItemCollected(std::string item);
};

}  // namespace Quorvane::Data::Levels
