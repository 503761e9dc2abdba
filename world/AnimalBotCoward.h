#pragma once
#include "world/ReactingBot.h"

namespace Quorvane::Game {

enum class AnimalBotCowardState : int { Idle = 0, Move = 1, Death = 2, RunAway = 3, RunningAway = 4 };

// A timid wild animal that never bites. It wanders until something hits it; from then on, for the rest of
// its life, it flees at triple speed to a point up to 100 units away whenever its enemy is nearer than the
// fright distance (attackRangeDist), and looks again 5 s later.
class AnimalBotCoward : public ReactingBot<AnimalBotCowardState> {
 public:
  static constexpr float kWanderRange = 30;
  static constexpr float kFleeRange = 100;
  static constexpr float kFlightTime = 5;
  static constexpr float kPlacementRange = 30;

  bool currentCowardice = false;

  AnimalBotCoward() : ReactingBot({kWanderRange, State::RunningAway, kFlightTime}) {}

 protected:
  void OnEnable() override;
  bool AgentFromChildren() const override { return false; }
  void OnHitTaken() override { currentCowardice = true; }
  bool Engaged() const override { return currentCowardice; }
  float ReachSqr() const override { return attackRangeSqrDist; }
  void React(float) override { SetState(State::RunAway); }
  void Enter(State state) override;

 private:
  engine::Routine PlaceOnNavMesh();
};

}  // namespace Quorvane::Game
