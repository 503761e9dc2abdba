#pragma once
#include <string>

#include "data/LevelData.h"
#include "engine/core/Object.h"
#include "game/GameState.h"

namespace Quorvane::Data::Levels {

// Reach a score. The hub's total counts from the start of the game scene, not of the quest.
class LevelScores : public Level {
 public:
  // The goal fields are the level record's own; a kind adds its progress and the hub it listens to.
  int32_t currentScores = 0;
  engine::Ref<Game::GameState> state;

  void Listen(Game::GameState* state) override;
  void Unlisten() override;
  std::string GetLevelInfo() const override;

  void OnScoresChanged(int newScores);
};

}  // namespace Quorvane::Data::Levels
