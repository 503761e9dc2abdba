#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Quorvane::Game {

class GameMessage;

// Tells the player, once, in the message window, what happened to a save that could not be read: that
// the newest good backup was loaded, or that no backup was left and the game starts afresh.
class SaveNotice : public engine::Component {
 public:
  GameMessage* message = nullptr;  // set in the scene

 protected:
  void Start() override;

 private:
  engine::Routine Show(std::string key);
};

}  // namespace Quorvane::Game
