#pragma once
#include "engine/core/Component.h"

namespace Quorvane::Game {

// Stops and restarts game time for windows that freeze the world. Calls are not counted: the last one wins.
class GameTimeController : public engine::Component {
 public:
  static void Pause();
  static void Resume();

 protected:
  void Start() override { Resume(); }
};

}  // namespace Quorvane::Game
