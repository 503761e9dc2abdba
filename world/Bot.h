#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Quorvane::Game {

class Spawner;

// Base of everything a Spawner hands out: animal bots and pieces of food. The spawner sets itself here at
// every spawn (quests set the scene's BotController for the animals they place), and the bot reaches its
// popups and its way back into the pool through it. May be null before the first spawn, and once the
// spawner is gone (a quest's spawner goes with the quest).
class Bot : public engine::Component {
 public:
  engine::Ref<Spawner> spawner;
};

}  // namespace Quorvane::Game
