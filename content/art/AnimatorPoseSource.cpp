/*
 * Turns an engine animator's current state and declared parameters into PoseParameters, one call
 * at a time. The closure from MakeAnimatorPoseSource holds a Reader, which refreshes its
 * Declarations when the controller's list changes, then writes levels such as speed and swimming,
 * and lastly raises triggers by comparing this call with the one before. Because of that memory,
 * the source should be called on successive frames, and copies of one source share it.
 * WithFightCues wraps such a source, running it first and then adding the aim point and the
 * flinch.
 */
#include "content/art/AnimatorPoseSource.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"

namespace Quorvane::Art {

namespace {

enum class StateKind { Locomotion, Dead, Attack, Eat, Air, Swim, Hit };

// Only the text is lowercased, so the word must be given in lower case: "GetHit" contains "hit",
// but looking for "Hit" would never match.
bool Contains(const std::string& text, std::string_view word) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find(word) != std::string::npos;
}

// The first text holding a known word decides, so a tag outranks the name and the name outranks
// the clip. Within one text the order of the tests matters: "Death" also contains "eat", so the
// death words must come before the eating ones, and "JumpAttack" counts as an attack.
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

// Which of the parameters the pose reads the animator's controller declares, and their identifiers: looked
// up once per controller, not on every frame.
struct Declarations {
  using T = engine::AnimatorControllerParameterType;
  // Kept only to be compared with the controller's current list; nothing is read through it.
  const void* parameters = nullptr;  // the controller's parameter list these were read from
  size_t count = 0;
  bool speed = false, turn = false, gait = false, attackInt = false, randAttack = false, rnd = false;
  bool grounded = false;
  int speedId = engine::Animator::StringToHash("Speed"), turnId = engine::Animator::StringToHash("Turn");
  int attackId = engine::Animator::StringToHash("Attack"), randAttackId = engine::Animator::StringToHash("RandAttack");
  int rndId = engine::Animator::StringToHash("Rnd"), groundedId = engine::Animator::StringToHash("Grounded");

  // A flag is a bool or trigger parameter.
  struct Flag {
    const char* name;
    int id;
    bool declared;
  };
  // These values index the flags array below, so both must keep the same order, and FlagCount must
  // stay last because it sizes the array.
  enum FlagIndex { Death, Dead, Swim, Swimming, Jumping, Eat, Eating, Attack, GetHit, Jump, Attacking, FlagCount };
  std::array<Flag, FlagCount> flags{{{"Death", 0, false},
                                     {"Dead", 0, false},
                                     {"Swim", 0, false},
                                     {"Swimming", 0, false},
                                     {"Jumping", 0, false},
                                     {"Eat", 0, false},
                                     {"Eating", 0, false},
                                     {"Attack", 0, false},
                                     {"GetHit", 0, false},
                                     {"Jump", 0, false},
                                     {"Attacking", 0, false}}};

  // Compares the address and length of the list, not its entries, which keeps the check cheap
  // enough for every call.
  bool Current(const engine::Animator& a) const {
    const auto& list = a.controller().parameters;
    return parameters == list.data() && count == list.size();
  }

  void Read(const engine::Animator& a) {
    const auto& list = a.controller().parameters;
    parameters = list.data();
    count = list.size();
    // Name and type must both match. This is how an int "Attack" (attackInt) is told apart from a
    // bool or trigger "Attack" (the flag), which are read in different ways.
    auto declares = [&](std::string_view name, T type) {
      for (const auto& p : list)
        if (p.name == name && p.type == type) return true;
      return false;
    };
    auto declared = [&](std::string_view name) {
      for (const auto& p : list)
        if (p.name == name) return true;
      return false;
    };
    speed = declares("Speed", T::Float);
    turn = declares("Turn", T::Float);
    // Any type will do here, as only the presence of "Gait" matters and its value is not read.
    gait = declared("Gait");
    attackInt = declares("Attack", T::Int);
    randAttack = declares("RandAttack", T::Int);
    rnd = declares("Rnd", T::Int);
    grounded = declares("Grounded", T::Bool);
    for (Flag& f : flags) {
      f.id = engine::Animator::StringToHash(f.name);
      f.declared = declares(f.name, T::Bool) || declares(f.name, T::Trigger);
    }
  }
};

struct Reader {
  engine::Ref<engine::Animator> animator;
  float speedScale = 1;
  float turnScale = 1;
  int lastAttackIndex = 0;
  StateKind lastKind = StateKind::Locomotion;
  // Starts at 0 with lastKind at Locomotion, so an animator that is already in an attack state on
  // the first read counts as entering it and fires the trigger.
  int lastState = 0;
  bool lastAttack = false, lastHit = false, lastJump = false, lastAttacking = false;
  Declarations declarations;
  // The kind of the state last classified, by its name's hash: states are classified by their words once.
  int classifiedState = 0;
  StateKind classifiedKind = StateKind::Locomotion;
  bool classified = false;

  // The declared test comes first, so GetBool is not asked about a parameter the controller lacks.
  bool Flag(const engine::Animator& a, Declarations::FlagIndex f) const {
    const auto& flag = declarations.flags[f];
    return flag.declared && a.GetBool(flag.id);
  }

  // The state's info is fetched only when the hash differs from the one last classified. Read
  // clears classified when the controller's list changes, since an equal hash there may belong to
  // a state with other words.
  StateKind KindOf(const engine::Animator& a, int state) {
    if (!classified || state != classifiedState) {
      classifiedKind = Classify(a.GetCurrentAnimatorStateInfo());
      classifiedState = state;
      classified = true;
    }
    return classifiedKind;
  }

  void Read(PoseParameters& p) {
    using D = Declarations;
    engine::Animator* a = animator.Get();
    // Without an animator, p keeps whatever values it came with.
    if (!a) return;
    if (!declarations.Current(*a)) {
      declarations.Read(*a);
      classified = false;
    }
    const D& d = declarations;
    // An undeclared parameter leaves its field alone, so a value set by other means survives.
    if (d.speed) p.speed = a->GetFloat(d.speedId) * speedScale;
    if (d.turn) {
      // Automatic scale: the animal controller (it declares "Gait") writes degrees per second.
      float scale = turnScale > 0 ? turnScale : (d.gait ? kAnimalControllerTurnScale : 1.f);
      // With the automatic scale of 180, a "Turn" of 90 becomes 0.5 and one of 360 is held at 1.
      p.turn = std::clamp(a->GetFloat(d.turnId) / scale, -1.f, 1.f);
    }
    // The animal controller numbers its attacks from 1 in an int "Attack" (0 when none runs).
    int attackIndex = d.attackInt ? a->GetInteger(d.attackId) : 0;
    // "RandAttack" wins over "Rnd", which is wrapped by 3, and the attack index comes last: index
    // 2 gives variant 1. When none applies, the previous variant stays.
    if (d.randAttack)
      p.attackVariant = a->GetInteger(d.randAttackId);
    else if (d.rnd)
      p.attackVariant = a->GetInteger(d.rndId) % 3;
    else if (attackIndex > 0)
      p.attackVariant = attackIndex - 1;

    int state = a->hasController() ? a->currentStateHash() : 0;
    StateKind kind = a->hasController() ? KindOf(*a, state) : StateKind::Locomotion;
    // Going straight from one attack state to another changes the hash, so the second attack
    // counts as entered too.
    bool entered = state != lastState || kind != lastKind;
    p.dead = kind == StateKind::Dead || Flag(*a, D::Death) || Flag(*a, D::Dead);
    p.swimming = kind == StateKind::Swim || Flag(*a, D::Swim) || Flag(*a, D::Swimming);
    // Needs p.dead and p.swimming from the lines above: a swimmer or a carcass that is not
    // grounded must not be posed as falling.
    p.inAir = kind == StateKind::Air || Flag(*a, D::Jumping) ||
              (d.grounded && !a->GetBool(d.groundedId) && !p.swimming && !p.dead);
    p.eating = kind == StateKind::Eat || Flag(*a, D::Eat) || Flag(*a, D::Eating);
    // The int fires only on leaving 0, so 0 to 2 triggers while 2 to 1 does not. Triggers are only
    // ever set here, never cleared.
    if ((entered && kind == StateKind::Attack) || (attackIndex > 0 && lastAttackIndex == 0)) p.attackTrigger = true;
    lastAttackIndex = attackIndex;
    if (entered && kind == StateKind::Hit) p.hitTrigger = true;
    if (entered && kind == StateKind::Air) p.jumpTrigger = true;

    // Triggers still set after the animator ran found no state to take them: show them all the same.
    bool attack = Flag(*a, D::Attack), hit = Flag(*a, D::GetHit), jump = Flag(*a, D::Jump);
    bool attacking = Flag(*a, D::Attacking);
    // Only the change from unset to set fires, so a flag held over many frames gives one trigger.
    if ((attack && !lastAttack) || (attacking && !lastAttacking)) p.attackTrigger = true;
    if (hit && !lastHit) p.hitTrigger = true;
    if (jump && !lastJump) p.jumpTrigger = true;
    lastAttack = attack, lastHit = hit, lastJump = jump, lastAttacking = attacking;
    // Stored last, because entered is worked out from the previous values.
    lastKind = kind, lastState = state;
  }
};

}  // namespace

// The Reader is shared because std::function copies its callable; with a Reader held by value,
// each copy would detect changes on its own and could fire the same trigger again.
AnimalPoseAnimator::Source MakeAnimatorPoseSource(engine::Animator* animator, float speedScale, float turnScale) {
  auto reader = std::make_shared<Reader>();
  reader->animator = animator;
  reader->speedScale = speedScale;
  reader->turnScale = turnScale;
  return [reader](PoseParameters& p) { reader->Read(p); };
}

AnimalPoseAnimator::Source WithFightCues(AnimalPoseAnimator::Source base, AimFinder aim,
                                         std::function<float()> health) {
  // Health is sampled now, so the first call compares against the starting value and does not
  // flinch for nothing.
  auto last = std::make_shared<float>(health ? health() : 0.f);
  return [base = std::move(base), aim = std::move(aim), health = std::move(health), last](PoseParameters& p) {
    if (base) base(p);
    // Rewritten on each call, so an aim that finds nothing, or an empty one, clears the point left
    // from the last frame.
    p.hasAimPoint = aim && aim(p.aimPoint);
    if (!health) return;
    float now = health();
    // A fall from 50 to 40 flinches, while 10 to 0 does not, as that is a death. Healing only
    // raises the value the next fall is measured from.
    if (now < *last && now > 0) p.hitTrigger = true;
    *last = now;
  };
}

}  // namespace Quorvane::Art
