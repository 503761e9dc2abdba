#pragma once
#include <string>

#include "data/LevelData.h"
#include "engine/core/Object.h"
#include "game/GameState.h"

namespace Quorvane::Data::Levels {

// Reach a point: the first point reached after the start wins.
class LevelReachPoint : public Level {
 public:
  // The goal fields are the level record's own; a kind adds its progress and the hub it listens to.
  engine::Ref<Game::GameState> state;

  void Listen(Game::GameState* state) override;
  void Unlisten() override;
  std::string GetLevelInfo() const override;

  void OnPointReached();
};

}  // namespace Quorvane::Data::Levels
