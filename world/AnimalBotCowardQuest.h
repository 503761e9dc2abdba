#pragma once
#include "world/AnimalBotCoward.h"

namespace Quorvane::Game {

// A coward placed by a quest: it flees like any coward, at any distance; it vanishes one frame after its
// death instead of lying as prey.
class AnimalBotCowardQuest : public AnimalBotCoward {
 protected:
  engine::Routine Death() override;
};

}  // namespace Quorvane::Game
