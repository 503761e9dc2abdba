#pragma once
#include <string>

#include "data/LevelData.h"
#include "engine/core/Object.h"
#include "game/GameState.h"

namespace Quorvane::Data::Levels {

// The tutorial's level: never listens, never finishes, shows nothing.
class LevelTutorial : public Level {
 public:
  engine::Ref<Game::GameState> state;  // never set

  bool RefreshGameInfo() const override { return false; }
  void Listen(Game::GameState*) override {}
  void Unlisten() override {}
  std::string GetLevelInfo() const override { return {}; }

  void OnTutorialFinished() {}
};

}  // namespace Quorvane::Data::Levels
