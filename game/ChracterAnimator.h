#pragma once
#include "engine/core/Component.h"

namespace engine {
class Animator;
struct AnimatorController;
}  // namespace engine

namespace Quorvane::Game {

class IControlable;

// Drives the skeletal animator of a Character from its state and its IControlable axes.
class ChracterAnimator : public engine::Component {
 public:
  enum class State { Idle = 0, Move = 1, Attack = 2, Death = 3, Hit = 4, InAir = 5 };

  IControlable* controlable = nullptr;   // found when the component starts
  engine::Animator* animator = nullptr;  // found when the component starts

  const int rndIntHash;
  const int speedFloatHash;
  const int turnFloatHash;
  const int deadBoolHash;
  const int attackingBoolHash;
  const int runningBoolHash;
  const int jumpingBoolHash;
  const int deathTriggerHash;
  const int attackTriggerHash;
  const int getHitTriggerHash;
  const int runTriggerHash;
  const int jumpTriggerHash;

  ChracterAnimator();
  // States Idle, Move, Attack, Death, Hit and InAir over the parameters above; given to an animator that
  // has no controller of its own when the component starts.
  static engine::AnimatorController DefaultController();
  // Writes the animator parameters of the state; values outside the enumeration do nothing.
  void SetState(State state);

 protected:
  void Start() override;

 private:
  void Idle();
  void Move();
  void Attack();
  void Death();
  void Hit();
  void InAir();
};

}  // namespace Quorvane::Game
