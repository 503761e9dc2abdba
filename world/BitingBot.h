#pragma once
#include "world/AnimalBotBase.h"

namespace Quorvane::Game {

// The chase-and-bite machine that the aggressive and the peaceful animals share. Each frame it decides:
// no enemy or the enemy not nearer than the chase range (or the animal not yet engaged): wander; busy
// recovering from a bite: wait; within bite range: bite when the 2 s cooldown is ready; else chase at twice
// the walking speed. Both range tests are strictly less.
class BitingBot : public AnimalBotBase {
 public:
  enum class State : int { Idle = 0, Move = 1, Attack = 2, Death = 3, Pursue = 4, Attacking = 5 };
  static constexpr float kWanderRange = 20;
  static constexpr float kNewTargetWithin = 4;
  static constexpr float kRecoveryTime = 1.5f;

  State currentState = State::Idle;

  void SetState(State state);

 protected:
  void Start() override;
  void Think() override;
  void EnterDeath() override { SetState(State::Death); }
  // Whether the animal cares about its enemy at all.
  virtual bool Engaged() const { return true; }

 private:
  static constexpr float kGrowlQuiet = 6;  // seconds
  float quietUntil_ = 0;
  engine::Routine AttackRecovery();
};

}  // namespace Quorvane::Game
