#include "engine/animal/AnimalAnimator.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/animal/Animal.h"

namespace engine {

namespace {
using Type = AnimatorControllerParameterType;
constexpr float kCrossFade = 0.1f;

bool Declares(const Animator& animator, std::string_view name) {
  const auto& params = animator.controller().parameters;
  return std::any_of(params.begin(), params.end(), [&](const auto& p) { return p.name == name; });
}

void EnterOnState(AnimatorController& c, const std::string& stateName, AnimalState state) {
  c.AddAnyStateTransition(stateName)
      .When("State", AnimatorConditionMode::Equals, static_cast<float>(static_cast<int>(state)))
      .Over(kCrossFade);
}
}  // namespace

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
  c.parameters.back().defaultFloat = 1;
  float attackLength = animal.attacks.empty() ? 0.6f : animal.attacks.front().duration;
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
  auto setInt = [&](std::string_view name, int v) {
    if (Declares(animator, name)) animator.SetInteger(name, v);
  };
  auto setFloat = [&](std::string_view name, float v) {
    if (Declares(animator, name)) animator.SetFloat(name, v);
  };
  auto setBool = [&](std::string_view name, bool v) {
    if (Declares(animator, name)) animator.SetBool(name, v);
  };
  setInt("State", static_cast<int>(animal.State()));
  setFloat("Speed", animal.CurrentSpeed());
  setFloat("Turn", turnRate);
  setInt("Gait", static_cast<int>(animal.CurrentGait()));
  setBool("Grounded", animal.Grounded());
  setBool("Swim", animal.Swimming());
  setInt("Attack", animal.CurrentAttackIndex());
  setInt("Action", runningAction);
  float animSpeed = 1;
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
  setFloat("AnimSpeed", animSpeed);
}

}  // namespace engine
