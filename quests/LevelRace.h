#pragma once
#include <string>

#include "data/LevelData.h"
#include "engine/core/Object.h"
#include "game/GameState.h"

namespace Quorvane::Data::Levels {

// Win a race: the race object finishes the level; any point reached also does.
class LevelRace : public Level {
 public:
  // The goal fields are the level record's own; a kind adds its progress and the hub it listens to.
  engine::Ref<Game::GameState> state;

  void Listen(Game::GameState* state) override;
  void Unlisten() override;
  std::string GetLevelInfo() const override;
  std::string GetLoseMessage() const override;

  void OnPointReached();
};

}  // namespace Quorvane::Data::Levels
