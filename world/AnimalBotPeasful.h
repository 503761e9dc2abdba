#pragma once
#include "world/BitingBot.h"

namespace Quorvane::Game {

// A peaceful wild animal: wanders and ignores everyone until something hits it; from then on, for the
// rest of its life, it chases and bites like an aggressive one.
class AnimalBotPeasful : public BitingBot {
 public:
  bool currentAgressiveness = false;

 protected:
  void OnEnable() override;
  bool AgentFromChildren() const override { return false; }
  void OnHitTaken() override { currentAgressiveness = true; }
  bool Engaged() const override { return currentAgressiveness; }
};

}  // namespace Quorvane::Game
