/*
 * Builds a default state graph for an animal and feeds its parameters from the animal's current
 * values. The two halves meet only through the parameter names and the integer values of
 * AnimalState, so a renamed parameter must change in both. In the default graph the transitions
 * test "State" alone, and "AnimSpeed" sets the pace of two states; the other parameters are there
 * for graphs that want them.
 */
#include "engine/animal/AnimalAnimator.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/animal/Animal.h"

namespace engine {

namespace {
using Type = AnimatorControllerParameterType;
constexpr float kCrossFade = 0.1f;

// The condition takes a float, so the enum goes through int, giving the same number that
// WriteParameters later sets as an integer.
void EnterOnState(AnimatorController& c, const std::string& stateName, AnimalState state) {
  c.AddAnyStateTransition(stateName)
      .When("State", AnimatorConditionMode::Equals, static_cast<float>(static_cast<int>(state)))
      .Over(kCrossFade);
}
}  // namespace

// The lengths are read from the animal once, here, so later changes to its attacks or durations do
// not reach a controller already built.
AnimatorController AnimalAnimator::DefaultController(const Animal& animal) {
  AnimatorController c;
  c.AddParameter("State", Type::Int)
      .AddParameter("Speed", Type::Float)
      .AddParameter("Turn", Type::Float)
      .AddParameter("Gait", Type::Int)
      .AddParameter("Grounded", Type::Bool)
      .AddParameter("Swim", Type::Bool)
      .AddParameter("Attack", Type::Int)
      .AddParameter("Action", Type::Int)
      .AddParameter("AnimSpeed", Type::Float);
  // Relies on "AnimSpeed" being the parameter added last; one added after it would get this
  // default instead. Starting at 1 lets the states play at normal speed before the first write.
  c.parameters.back().defaultFloat = 1;
  // One Attack state serves every attack, so the first one's duration stands for all: with attacks
  // of 0.8 and 1.2 the state is 0.8 long.
  float attackLength = animal.attacks.empty() ? 0.6f : animal.attacks.front().duration;
  // The single Action state is likewise sized by one entry, action 2, or by the default duration
  // when the animal has none for it.
  auto eating = animal.actionDurations.find(2);
  float actionLength = eating != animal.actionDurations.end() ? eating->second : animal.defaultActionDuration;

  c.AddState("Locomotion", 1).speedParameter = "AnimSpeed";
  c.AddState("Jump", 0.8f, std::string(Animal::StateTag(AnimalState::Jump)), false);
  c.AddState("Swim", 1.2f, std::string(Animal::StateTag(AnimalState::Swim))).speedParameter = "AnimSpeed";
  c.AddState("Attack", attackLength, std::string(Animal::StateTag(AnimalState::Attack)), false);
  c.AddState("Action", actionLength, std::string(Animal::StateTag(AnimalState::Action)), false);
  c.AddState("Death", 1.5f, std::string(Animal::StateTag(AnimalState::Death)), false);
  EnterOnState(c, "Locomotion", AnimalState::Locomotion);
  EnterOnState(c, "Jump", AnimalState::Jump);
  EnterOnState(c, "Swim", AnimalState::Swim);
  EnterOnState(c, "Attack", AnimalState::Attack);
  EnterOnState(c, "Action", AnimalState::Action);
  EnterOnState(c, "Death", AnimalState::Death);
  return c;
}

void AnimalAnimator::WriteParameters(Animator& animator, const Animal& animal, float turnRate, int runningAction) {
  if (!animator.hasController()) return;
  // Hashed once: this runs for every animal on every physics step. A controller without some of these
  // parameters gets one log line per missing name from the animator, then silence.
  static const struct {
    int state = Animator::StringToHash("State"), speed = Animator::StringToHash("Speed"),
        turn = Animator::StringToHash("Turn"), gait = Animator::StringToHash("Gait"),
        grounded = Animator::StringToHash("Grounded"), swim = Animator::StringToHash("Swim"),
        attack = Animator::StringToHash("Attack"), action = Animator::StringToHash("Action"),
        animSpeed = Animator::StringToHash("AnimSpeed");
  } id;
  animator.SetInteger(id.state, static_cast<int>(animal.State()));
  animator.SetFloat(id.speed, animal.CurrentSpeed());
  animator.SetFloat(id.turn, turnRate);
  animator.SetInteger(id.gait, static_cast<int>(animal.CurrentGait()));
  animator.SetBool(id.grounded, animal.Grounded());
  animator.SetBool(id.swim, animal.Swimming());
  animator.SetInteger(id.attack, animal.CurrentAttackIndex());
  animator.SetInteger(id.action, runningAction);
  // Idle keeps this 1. For the other gaits the same multiplier is already part of
  // GaitSpeed::MoveSpeed, so legs and ground speed scale together: speed 4, extra 1 and multiplier
  // 1.5 move at 7.5 while the animation plays at 1.5.
  float animSpeed = 1;
  // No default case, so a compiler that warns about unhandled enum values points here when a gait
  // is added.
  switch (animal.CurrentGait()) {
    case Gait::Walk:
      animSpeed = animal.walkSpeed.animSpeed;
      break;
    case Gait::Trot:
      animSpeed = animal.trotSpeed.animSpeed;
      break;
    case Gait::Run:
      animSpeed = animal.runSpeed.animSpeed;
      break;
    case Gait::Sprint:
      animSpeed = animal.sprintSpeed.animSpeed;
      break;
    case Gait::Swim:
      animSpeed = animal.swimSpeed.animSpeed;
      break;
    case Gait::Idle:
      break;
  }
  animator.SetFloat(id.animSpeed, animSpeed);
}

}  // namespace engine
