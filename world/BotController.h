#pragma once
#include <string>
#include <vector>

#include "world/Spawner.h"

namespace Quorvane::Game {

// The spawner of wild animals and lying food around the player. Wire its fields before it wakes
// (AddComponentWith or an inactive object): it reads them when it is created.
class BotController : public Spawner {
 public:
  // Pool names of the templates to spawn; one is drawn uniformly for each spawn.
  std::vector<std::string> botNames;

  void ReturnInPull(Bot* obj) override;

 protected:
  const std::vector<std::string>& Names() const override { return botNames; }
};

}  // namespace Quorvane::Game
