#pragma once

namespace Quorvane::Game {

// What ends the running quest: the win screen calls it when the player leaves the screen.
class IQuestFinisher {
 public:
  virtual ~IQuestFinisher() = default;
  virtual void FinishQuest() = 0;
};

}  // namespace Quorvane::Game
