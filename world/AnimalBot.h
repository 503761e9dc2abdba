#pragma once
#include "world/BitingBot.h"

namespace Quorvane::Game {

// The aggressive wild animal: chases and bites its enemy, which for a freshly made one is the player.
class AnimalBot : public BitingBot {};

}  // namespace Quorvane::Game
