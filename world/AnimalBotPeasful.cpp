/*
 * Makes a reused animal peaceful again, forgetting hits from its previous life.
 */
#include "world/AnimalBotPeasful.h"

namespace Quorvane::Game {

void AnimalBotPeasful::OnEnable() {
  BitingBot::OnEnable();
  currentAgressiveness = false;
}

}  // namespace Quorvane::Game
