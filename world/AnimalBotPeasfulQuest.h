#pragma once
#include "world/AnimalBotPeasful.h"

namespace Quorvane::Game {

// A peaceful animal placed by a quest rather than a spawner: it stands still while the player is more than
// 30 units away (and for its first second), and vanishes one frame after its death instead of lying as
// prey. Its spawner is the scene's BotController, set by the quest, for its popups.
class AnimalBotPeasfulQuest : public AnimalBotPeasful {
 public:
  float initialSpeed = 0;
  engine::Transform* player = nullptr;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  engine::Routine Death() override;
};

}  // namespace Quorvane::Game
