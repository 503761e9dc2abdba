#pragma once
#include "world/ReactingBot.h"

namespace Quorvane::Game {

enum class BitingBotState : int { Idle = 0, Move = 1, Attack = 2, Death = 3, Pursue = 4, Attacking = 5 };

// The chase-and-bite machine that the aggressive and the peaceful animals share. Each frame it decides:
// no enemy or the enemy not nearer than the chase range (or the animal not yet engaged): wander; busy
// recovering from a bite: wait; within bite range: bite when the 2 s cooldown is ready; else chase at twice
// the walking speed. Both range tests are strictly less.
class BitingBot : public ReactingBot<BitingBotState> {
 public:
  static constexpr float kWanderRange = 20;
  static constexpr float kRecoveryTime = 1.5f;

  BitingBot() : ReactingBot({kWanderRange, State::Attacking, kRecoveryTime}) {}

 protected:
  float ReachSqr() const override { return pursueRangeSqrDist; }
  void React(float sqrDistance) override;
  void Enter(State state) override;

 private:
  static constexpr float kGrowlQuiet = 6;  // seconds
  float quietUntil_ = 0;
};

}  // namespace Quorvane::Game
