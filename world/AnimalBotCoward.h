#pragma once
#include "world/AnimalBotBase.h"

namespace Quorvane::Game {

// A timid wild animal that never bites. It wanders until something hits it; from then on, for the rest of
// its life, it flees at triple speed to a point up to 100 units away whenever its enemy is nearer than the
// fright distance (attackRangeDist), and looks again 5 s later.
class AnimalBotCoward : public AnimalBotBase {
 public:
  enum class State : int { Idle = 0, Move = 1, Death = 2, RunAway = 3, RunningAway = 4 };
  static constexpr float kWanderRange = 30;
  static constexpr float kFleeRange = 100;
  static constexpr float kFlightTime = 5;
  static constexpr float kNewTargetWithin = 4;
  static constexpr float kPlacementRange = 30;

  bool currentCowardice = false;
  State currentState = State::Idle;

  void SetState(State state);

 protected:
  void OnEnable() override;
  void Start() override;
  void Think() override;
  bool AgentFromChildren() const override { return false; }
  void OnHitTaken() override { currentCowardice = true; }
  void EnterDeath() override { SetState(State::Death); }

 private:
  engine::Routine PlaceOnNavMesh();
  engine::Routine Flight();
};

}  // namespace Quorvane::Game
