/*
 * Translates one state value into animator parameters, which the controller's transitions then
 * react to. SetState picks a method that clears the flags of the other states and raises its own.
 * Bools such as Running and Attacking also remember what was already announced, so a repeated Move
 * or Attack does not fire its trigger again. Start must have found the animator before SetState
 * has an effect.
 */
#include "game/ChracterAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "shared/IControlable.h"

namespace Quorvane::Game {

using engine::Animator;
using engine::Random;

// The hashes are const members computed once per component. The strings must match the parameter
// names in DefaultController, and those of any controller the animator already carries.
ChracterAnimator::ChracterAnimator()
    : rndIntHash(Animator::StringToHash("Rnd")),
      speedFloatHash(Animator::StringToHash("Speed")),
      turnFloatHash(Animator::StringToHash("Turn")),
      deadBoolHash(Animator::StringToHash("Dead")),
      attackingBoolHash(Animator::StringToHash("Attacking")),
      runningBoolHash(Animator::StringToHash("Running")),
      jumpingBoolHash(Animator::StringToHash("Jumping")),
      deathTriggerHash(Animator::StringToHash("Death")),
      attackTriggerHash(Animator::StringToHash("Attack")),
      getHitTriggerHash(Animator::StringToHash("GetHit")),
      runTriggerHash(Animator::StringToHash("Run")),
      jumpTriggerHash(Animator::StringToHash("Jump")) {}

engine::AnimatorController ChracterAnimator::DefaultController() {
  using engine::AnimatorConditionMode;
  using Type = engine::AnimatorControllerParameterType;
  engine::AnimatorController c;
  c.AddParameter("Rnd", Type::Int)
      .AddParameter("Speed", Type::Float)
      .AddParameter("Turn", Type::Float)
      .AddParameter("Dead", Type::Bool)
      .AddParameter("Attacking", Type::Bool)
      .AddParameter("Running", Type::Bool)
      .AddParameter("Jumping", Type::Bool)
      .AddParameter("Death", Type::Bool)
      .AddParameter("Attack", Type::Trigger)
      .AddParameter("GetHit", Type::Trigger)
      .AddParameter("Run", Type::Trigger)
      .AddParameter("Jump", Type::Trigger);
  // Idle is where Move, Attack, Hit and InAir return to. No transition here tests Rnd, Speed or
  // Turn; the state methods still write them.
  c.AddState("Idle", 2);
  c.AddState("Move", 1).AddTransition("Idle").When("Running", AnimatorConditionMode::IfNot).Over(0.15f);
  // Attack and Hit leave by exit time, so they return to Idle without another parameter write.
  // Move and InAir leave only when Running or Jumping is cleared.
  c.AddState("Attack", 0.5f, "Attack", false).AddTransition("Idle").AfterExitTime(1).Over(0.1f);
  // Has no transition of its own back to Idle, so the death pose is not left when its time runs
  // out.
  c.AddState("Death", 1.5f, "Death", false);
  c.AddState("Hit", 0.4f, "Hit", false).AddTransition("Idle").AfterExitTime(1).Over(0.1f);
  c.AddState("InAir", 0.8f, "Jump", false)
      .AddTransition("Idle")
      .When("Jumping", AnimatorConditionMode::IfNot)
      .Over(0.1f);
  // Death is a Bool, unlike the four conditions below, which are triggers.
  c.AddAnyStateTransition("Death").When("Death");
  c.AddAnyStateTransition("Attack").When("Attack").Over(0.1f);
  c.AddAnyStateTransition("Hit").When("GetHit").Over(0.05f);
  c.AddAnyStateTransition("InAir").When("Jump").Over(0.1f);
  c.AddAnyStateTransition("Move").When("Run").Over(0.15f);
  return c;
}

void ChracterAnimator::Start() {
  controlable = GetComponent<IControlable>();
  animator = GetComponent<Animator>();
  // A controller that is already there is kept. The default one is given before the Death flag is
  // cleared, so that the parameter exists by then.
  if (animator && !animator->hasController()) animator->SetController(DefaultController());
  if (animator) animator->SetBool(deathTriggerHash, false);
}

void ChracterAnimator::SetState(State state) {
  // The only null check on the animator: the state methods below dereference it directly and must
  // be reached through here.
  if (!animator) return;
  switch (state) {
    case State::Idle:
      return Idle();
    case State::Move:
      return Move();
    case State::Attack:
      return Attack();
    case State::Death:
      return Death();
    case State::Hit:
      return Hit();
    case State::InAir:
      return InAir();
  }
}

void ChracterAnimator::Idle() {
  animator->SetInteger(rndIntHash, Random::Range(0, 5));
  animator->SetFloat(speedFloatHash, 0);
  animator->SetFloat(turnFloatHash, 0);
  animator->SetBool(attackingBoolHash, false);
  // Clearing Running and Jumping is what lets the Move and InAir states of the default controller
  // go back to Idle.
  animator->SetBool(runningBoolHash, false);
  animator->SetBool(jumpingBoolHash, false);
}

// Calling this repeatedly keeps Speed and Turn up to date with the input axes; without an
// IControlable both are 0.
void ChracterAnimator::Move() {
  animator->SetFloat(speedFloatHash, controlable ? controlable->Vertical() : 0);
  animator->SetFloat(turnFloatHash, controlable ? controlable->Horizontal() : 0);
  animator->SetBool(attackingBoolHash, false);
  // Tested before Running is set below, so the trigger fires only on the change into Move. Every
  // other state method clears Running, which arms it again.
  if (!animator->GetBool(runningBoolHash)) animator->SetTrigger(runTriggerHash);
  animator->SetBool(runningBoolHash, true);
  animator->SetBool(jumpingBoolHash, false);
}

void ChracterAnimator::Attack() {
  animator->SetInteger(rndIntHash, Random::Range(0, 3));
  animator->SetFloat(speedFloatHash, 0);
  animator->SetFloat(turnFloatHash, 0);
  animator->SetBool(runningBoolHash, false);
  animator->SetBool(jumpingBoolHash, false);
  // The same guard as in Move: two Attack calls with no other state between them fire one trigger.
  if (!animator->GetBool(attackingBoolHash)) animator->SetTrigger(attackTriggerHash);
  animator->SetBool(attackingBoolHash, true);
}

void ChracterAnimator::Death() {
  // Set as a lasting bool; only Start sets it back to false.
  animator->SetBool(deathTriggerHash, true);
  animator->SetBool(runningBoolHash, false);
  animator->SetBool(jumpingBoolHash, false);
  animator->SetBool(attackingBoolHash, false);
}

void ChracterAnimator::Hit() {
  animator->SetFloat(speedFloatHash, 0);
  animator->SetFloat(turnFloatHash, 0);
  animator->SetBool(attackingBoolHash, false);
  animator->SetBool(runningBoolHash, false);
  // Raised without a guard, so each hit fires the trigger, even directly after another.
  animator->SetTrigger(getHitTriggerHash);
  animator->SetBool(jumpingBoolHash, false);
}

void ChracterAnimator::InAir() {
  animator->SetInteger(rndIntHash, Random::Range(0, 5));
  animator->SetFloat(speedFloatHash, 0);
  animator->SetFloat(turnFloatHash, 0);
  animator->SetBool(attackingBoolHash, false);
  animator->SetBool(runningBoolHash, false);
  animator->SetTrigger(jumpTriggerHash);
  if (!animator->GetBool(jumpingBoolHash)) animator->SetTrigger(jumpTriggerHash);
  // Stays true until another state is set; each of the others clears it.
  animator->SetBool(jumpingBoolHash, true);
}

}  // namespace Quorvane::Game
