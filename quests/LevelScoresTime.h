#pragma once
#include <string>

#include "data/LevelData.h"
#include "quests/LevelScores.h"

namespace Quorvane::Data::Levels {

// Reach a score before a countdown ends; the end of the countdown ends the play like a death.
class LevelScoresTime : public LevelScores {
 public:
  // The goal fields are the level record's own; a kind adds its progress and the hub it listens to.
  void Listen(Game::GameState* state) override;
};

}  // namespace Quorvane::Data::Levels
