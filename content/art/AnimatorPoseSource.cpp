#include "content/art/AnimatorPoseSource.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"

namespace Quorvane::Art {

namespace {

enum class StateKind { Locomotion, Dead, Attack, Eat, Air, Swim, Hit };

bool Contains(const std::string& text, std::string_view word) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find(word) != std::string::npos;
}

StateKind Classify(const engine::AnimatorStateInfo& s) {
  for (const std::string* text : {&s.tag, &s.name, &s.clip}) {
    if (text->empty()) continue;
    if (Contains(*text, "death") || Contains(*text, "dead") || Contains(*text, "die")) return StateKind::Dead;
    if (Contains(*text, "attack") || Contains(*text, "bite")) return StateKind::Attack;
    if (Contains(*text, "eat") || Contains(*text, "action")) return StateKind::Eat;
    if (Contains(*text, "jump") || Contains(*text, "inair") || Contains(*text, "fall")) return StateKind::Air;
    if (Contains(*text, "swim")) return StateKind::Swim;
    if (Contains(*text, "hit")) return StateKind::Hit;
  }
  return StateKind::Locomotion;
}

struct Reader {
  engine::Ref<engine::Animator> animator;
  float speedScale = 1;
  float turnScale = 1;
  int lastAttackIndex = 0;
  StateKind lastKind = StateKind::Locomotion;
  int lastState = 0;
  bool lastAttack = false, lastHit = false, lastJump = false, lastAttacking = false;

  bool Declares(std::string_view name, engine::AnimatorControllerParameterType type) const {
    for (const auto& p : animator->controller().parameters)
      if (p.name == name && p.type == type) return true;
    return false;
  }
  bool Declared(std::string_view name) const {
    for (const auto& p : animator->controller().parameters)
      if (p.name == name) return true;
    return false;
  }
  bool Flag(std::string_view name) const {
    using T = engine::AnimatorControllerParameterType;
    return (Declares(name, T::Bool) || Declares(name, T::Trigger)) && animator->GetBool(name);
  }

  void Read(PoseParameters& p) {
    using T = engine::AnimatorControllerParameterType;
    engine::Animator* a = animator.Get();
    if (!a) return;
    if (Declares("Speed", T::Float)) p.speed = a->GetFloat("Speed") * speedScale;
    if (Declares("Turn", T::Float)) {
      // Automatic scale: the animal controller (it declares "Gait") writes degrees per second.
      float scale = turnScale > 0 ? turnScale : (Declared("Gait") ? kAnimalControllerTurnScale : 1.f);
      p.turn = std::clamp(a->GetFloat("Turn") / scale, -1.f, 1.f);
    }
    // The animal controller numbers its attacks from 1 in an int "Attack" (0 when none runs).
    int attackIndex = Declares("Attack", T::Int) ? a->GetInteger("Attack") : 0;
    if (Declares("RandAttack", T::Int))
      p.attackVariant = a->GetInteger("RandAttack");
    else if (Declares("Rnd", T::Int))
      p.attackVariant = a->GetInteger("Rnd") % 3;
    else if (attackIndex > 0)
      p.attackVariant = attackIndex - 1;

    StateKind kind = a->hasController() ? Classify(a->GetCurrentAnimatorStateInfo()) : StateKind::Locomotion;
    int state = a->hasController() ? a->GetCurrentAnimatorStateInfo().shortNameHash : 0;
    bool entered = state != lastState || kind != lastKind;
    p.dead = kind == StateKind::Dead || Flag("Death") || Flag("Dead");
    p.swimming = kind == StateKind::Swim || Flag("Swim") || Flag("Swimming");
    p.inAir = kind == StateKind::Air || Flag("Jumping") ||
              (Declares("Grounded", T::Bool) && !a->GetBool("Grounded") && !p.swimming && !p.dead);
    p.eating = kind == StateKind::Eat || Flag("Eat") || Flag("Eating");
    if ((entered && kind == StateKind::Attack) || (attackIndex > 0 && lastAttackIndex == 0)) p.attackTrigger = true;
    lastAttackIndex = attackIndex;
    if (entered && kind == StateKind::Hit) p.hitTrigger = true;
    if (entered && kind == StateKind::Air) p.jumpTrigger = true;

    // Triggers still set after the animator ran found no state to take them: show them all the same.
    bool attack = Flag("Attack"), hit = Flag("GetHit"), jump = Flag("Jump"), attacking = Flag("Attacking");
    if ((attack && !lastAttack) || (attacking && !lastAttacking)) p.attackTrigger = true;
    if (hit && !lastHit) p.hitTrigger = true;
    if (jump && !lastJump) p.jumpTrigger = true;
    lastAttack = attack, lastHit = hit, lastJump = jump, lastAttacking = attacking;
    lastKind = kind, lastState = state;
  }
};

}  // namespace

AnimalPoseAnimator::Source MakeAnimatorPoseSource(engine::Animator* animator, float speedScale, float turnScale) {
  auto reader = std::make_shared<Reader>();
  reader->animator = animator;
  reader->speedScale = speedScale;
  reader->turnScale = turnScale;
  return [reader](PoseParameters& p) { reader->Read(p); };
}

}  // namespace Quorvane::Art
