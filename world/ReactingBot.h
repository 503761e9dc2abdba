#pragma once
#include "engine/core/Routine.h"
#include "world/AnimalBotBase.h"

namespace Quorvane::Game {

// The state machine the coward and the biting animals share. Each decision: no enemy, the enemy not nearer
// than the animal's reach (strictly) or the animal not caring about it: wander; busy with the hold that
// follows its act (a flight, the recovery from a bite): wait; else react (flee; bite or chase). The hold
// ends in Idle, and the next decision picks up from there.
//
// StateEnum is the animal's own list of states: it names Idle, Move and Death, and the animal says which of
// its states is the hold; the others are the animal's to enter.
template <class StateEnum>
class ReactingBot : public AnimalBotBase {
 public:
  using State = StateEnum;
  static constexpr float kNewTargetWithin = 4;

  State currentState = State::Idle;

  void SetState(State state) {
    currentState = state;
    if (state == State::Idle)
      StandIdle();
    else if (state == State::Move)
      Wander(shape_.wanderRange, kNewTargetWithin);
    else if (state == shape_.hold)
      StartCoroutine(Hold());
    else
      Enter(state);
  }

 protected:
  struct Shape {
    float wanderRange;  // how far a wander target lies
    State hold;         // the state that waits after the act
    float holdSeconds;  // how long it waits
  };
  explicit ReactingBot(Shape shape) : shape_(shape) {}

  void Start() override {
    AnimalBotBase::Start();
    currentState = State::Idle;
  }

  void Think() override {
    if (CurrHealth() <= 0) return;
    IDamagable* target = Enemy();
    float sqrDistance = 0;
    if (target) {
      engine::Vector3 d = target->Position()->position() - transform()->position();
      sqrDistance = glm::dot(d, d);
    }
    if (!target || !Engaged() || !(sqrDistance < ReachSqr()))
      SetState(State::Move);
    else if (currentState != shape_.hold)
      React(sqrDistance);
  }

  void EnterDeath() override { SetState(State::Death); }

  // Whether the animal cares about its enemy at all.
  virtual bool Engaged() const { return true; }
  // The squared distance within which the enemy makes the animal react.
  virtual float ReachSqr() const = 0;
  // The enemy is within reach and the animal is not holding: act on it.
  virtual void React(float sqrDistance) = 0;
  // Entering one of the animal's own states (Death included).
  virtual void Enter(State state) = 0;

 private:
  engine::Routine Hold() {
    co_await engine::WaitSeconds(shape_.holdSeconds);
    SetState(State::Idle);
  }

  Shape shape_;
};

}  // namespace Quorvane::Game
