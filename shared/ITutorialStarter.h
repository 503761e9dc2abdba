#pragma once

namespace Quorvane::Game {

// What starts the walk-through: the first-launch window calls it once the player has named the animal.
class ITutorialStarter {
 public:
  virtual ~ITutorialStarter() = default;
  virtual void StartTutorial() = 0;
};

}  // namespace Quorvane::Game
