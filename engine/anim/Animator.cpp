/*
 * Runs a one-layer state machine that picks the playing state from parameters, elapsed time and
 * transitions. SetController loads the parameters and turns names into indices, which the per-step
 * code then uses. Tick gathers frame time and hands it to Advance, which moves the clocks and then
 * either continues a cross-fade or tests the transitions. The playing state is current_, and next_
 * is set only while a fade runs. Enabling and disabling enter the animator in the AnimationSystem
 * and take it out.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using Type = AnimatorControllerParameterType;

// The kind is the integer value of the accessor's Kind. Bool and Trigger share one kind, which
// lets SetTrigger go through SetBool.
bool Matches(Type type, int kind) {
  switch (kind) {
    case 0:
      return type == Type::Float;
    case 1:
      return type == Type::Int;
    default:
      return type == Type::Bool || type == Type::Trigger;
  }
}

}  // namespace

// This is 32-bit FNV-1a. The cast to an unsigned byte keeps the result the same whether char is
// signed or not, and unsigned arithmetic makes the overflow well defined.
int Animator::StringToHash(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
  return static_cast<int>(h);
}

// Replaces everything tied to the old controller: parameter values return to their defaults,
// warnings may appear again and a running fade is dropped.
void Animator::SetController(AnimatorController controller) {
  controller_ = std::move(controller);
  values_.clear();
  reported_.clear();
  for (const auto& p : controller_.parameters) {
    const Value initial{p.type, p.defaultFloat, p.defaultInt, p.defaultBool};
    // Names with equal hashes share one slot, and the later default wins.
    if (Value* known = Lookup(StringToHash(p.name)))
      *known = initial;
    else
      values_.push_back({StringToHash(p.name), initial});
  }
  // Slots are positions in values_, so this has to wait until the list is complete.
  Resolve();
  // The first state in the list is the entry state; -1 means there is nothing to play, and Advance
  // then does nothing.
  current_ = {controller_.states.empty() ? -1 : 0, 0};
  next_ = {};
  transitionTime_ = transitionDuration_ = 0;
}

// The state machine runs every frame for every animal: the names it goes by are looked up here, once.
void Animator::Resolve() {
  // These lists run parallel to the controller's states and transitions and are read by the same
  // index, so they must be rebuilt whenever the controller changes.
  stateHashes_.clear();
  stateSpeedSlots_.clear();
  stateResolved_.clear();
  anyStateResolved_.clear();
  for (const AnimatorState& state : controller_.states) {
    stateHashes_.push_back(StringToHash(state.name));
    stateSpeedSlots_.push_back(state.speedParameter.empty() ? -1 : SlotOf(state.speedParameter));
    std::vector<ResolvedTransition>& own = stateResolved_.emplace_back();
    for (const AnimatorStateTransition& t : state.transitions) own.push_back(Resolve(t));
  }
  for (const AnimatorStateTransition& t : controller_.anyStateTransitions) anyStateResolved_.push_back(Resolve(t));
}

Animator::ResolvedTransition Animator::Resolve(const AnimatorStateTransition& t) const {
  ResolvedTransition resolved;
  // An unknown destination stays -1 and is reported only when the transition is taken, in Start.
  resolved.destination = StateIndex(t.destination);
  for (const AnimatorCondition& c : t.conditions) resolved.conditions.push_back(SlotOf(c.parameter));
  return resolved;
}

int Animator::SlotOf(const std::string& parameter) const {
  const int id = StringToHash(parameter);
  for (size_t i = 0; i < values_.size(); ++i)
    if (values_[i].id == id) return static_cast<int>(i);
  return -1;
}

Animator::Value* Animator::Lookup(int id) const {
  for (Parameter& p : values_)
    if (p.id == id) return &p.value;
  return nullptr;
}

// The checked way in for the public accessors. A missing or mistyped parameter yields null, so
// setters do nothing and getters return zero or false.
Animator::Value* Animator::Find(int id, Kind kind) const {
  if (!hasController()) return nullptr;
  Value* found = Lookup(id);
  const char* problem = nullptr;
  if (!found)
    problem = "does not exist";
  else if (!Matches(found->type, static_cast<int>(kind)))
    problem = "is of another type";
  if (!problem) return found;
  // The insert succeeds only the first time, so a call repeated every frame warns once per id
  // until the controller is replaced.
  if (reported_.insert(id).second)
    Log::Warning("Animator on " + gameObject()->name() + ": parameter with hash " + std::to_string(id) + " " + problem);
  return nullptr;
}

void Animator::SetFloat(int id, float value) {
  if (Value* v = Find(id, Kind::Float)) v->f = value;
}
float Animator::GetFloat(int id) const {
  Value* v = Find(id, Kind::Float);
  return v ? v->f : 0.f;
}
void Animator::SetInteger(int id, int value) {
  if (Value* v = Find(id, Kind::Int)) v->i = value;
}
int Animator::GetInteger(int id) const {
  Value* v = Find(id, Kind::Int);
  return v ? v->i : 0;
}
void Animator::SetBool(int id, bool value) {
  if (Value* v = Find(id, Kind::BoolOrTrigger)) v->b = value;
}
bool Animator::GetBool(int id) const {
  Value* v = Find(id, Kind::BoolOrTrigger);
  return v && v->b;
}
void Animator::SetTrigger(int id) { SetBool(id, true); }
void Animator::ResetTrigger(int id) { SetBool(id, false); }

bool Animator::ConditionHolds(const AnimatorCondition& c, int slot) const {
  const Value* found = At(slot);
  // A condition without its parameter fails in every mode, IfNot included, and so blocks its
  // transition.
  if (!found) return false;
  const Value& v = *found;
  float number = v.type == Type::Int ? static_cast<float>(v.i) : v.f;
  switch (c.mode) {
    case AnimatorConditionMode::If:
      return v.b;
    case AnimatorConditionMode::IfNot:
      return !v.b;
    case AnimatorConditionMode::Greater:
      return number > c.threshold;
    case AnimatorConditionMode::Less:
      return number < c.threshold;
    case AnimatorConditionMode::Equals:
      // The comparison is between integers and drops the threshold's fraction: 2.9 tests for 2.
      return v.i == static_cast<int>(c.threshold);
    case AnimatorConditionMode::NotEqual:
      return v.i != static_cast<int>(c.threshold);
  }
  return false;
}

// All conditions must hold, together with the exit time if there is one. The previous time is
// needed to notice a loop boundary crossed within the step.
bool Animator::TransitionReady(const AnimatorStateTransition& t, const ResolvedTransition& resolved,
                               const Playing& from, float previousTime) const {
  if (!t.hasExitTime && t.conditions.empty()) return false;  // would fire every frame
  if (t.hasExitTime) {
    const AnimatorState& state = controller_.states[from.state];
    // A state without a length is treated as one second long, which avoids dividing by zero.
    float length = state.length > 0 ? state.length : 1.f;
    // Both are counted in loops. With length 2 and exitTime 0.75, a step from 1.4 to 2.1 gives 0.7
    // and 1.05: the fraction 0.05 is too small, but the whole part rose from 0 to 1, so the exit
    // is not missed.
    float now = from.time / length, before = previousTime / length;
    bool passed;
    if (state.loop && t.exitTime < 1) {
      // Looping states offer the exit once per loop, from exitTime on.
      passed = now - std::floor(now) >= t.exitTime || std::floor(now) > std::floor(before);
    } else {
      // Here the loops played count too: exitTime 2.5 on a looping state of length 2 passes at
      // time 5.
      passed = now >= t.exitTime;
    }
    if (!passed) return false;
  }
  for (size_t i = 0; i < t.conditions.size(); ++i)
    if (!ConditionHolds(t.conditions[i], resolved.conditions[i])) return false;
  return true;
}

// Called only for the transition being taken, so a trigger stays set until some transition uses
// it. Bools keep their value.
void Animator::ConsumeTriggers(const ResolvedTransition& resolved) {
  for (int slot : resolved.conditions) {
    Value* v = slot >= 0 ? &values_[static_cast<size_t>(slot)].value : nullptr;
    if (v && v->type == Type::Trigger) v->b = false;
  }
}

int Animator::StateIndex(std::string_view name) const {
  for (size_t i = 0; i < controller_.states.size(); ++i)
    if (controller_.states[i].name == name) return static_cast<int>(i);
  return -1;
}

void Animator::Start(const AnimatorStateTransition& t, const ResolvedTransition& resolved) {
  const int destination = resolved.destination;
  if (destination < 0) {
    Log::Warning("Animator on " + gameObject()->name() + ": no state named " + t.destination);
    return;
  }
  // Without a duration the state is switched at once and next_ stays empty, so no fade is
  // reported.
  if (t.duration <= 0) {
    current_ = {destination, 0};
    return;
  }
  next_ = {destination, 0};
  transitionTime_ = 0;
  transitionDuration_ = t.duration;
}

// Any-state transitions come before the state's own, each in list order, and the first ready one
// ends the search. Needs a valid current state, which Advance has checked.
void Animator::EvaluateTransitions(float previousTime) {
  for (size_t i = 0; i < controller_.anyStateTransitions.size(); ++i) {
    const AnimatorStateTransition& t = controller_.anyStateTransitions[i];
    const ResolvedTransition& resolved = anyStateResolved_[i];
    // Otherwise a condition that stays true would keep restarting the state it leads to.
    if (!t.canTransitionToSelf && resolved.destination == current_.state) continue;
    if (TransitionReady(t, resolved, current_, previousTime)) {
      ConsumeTriggers(resolved);
      return Start(t, resolved);
    }
  }
  const auto& own = controller_.states[static_cast<size_t>(current_.state)].transitions;
  const auto& ownResolved = stateResolved_[static_cast<size_t>(current_.state)];
  for (size_t i = 0; i < own.size(); ++i)
    if (TransitionReady(own[i], ownResolved[i], current_, previousTime)) {
      ConsumeTriggers(ownResolved[i]);
      return Start(own[i], ownResolved[i]);
    }
}

// The parameter multiplies the state's speed: speed 2 with a parameter of 0.5 plays at 1. Without
// one the state's speed stands alone.
float Animator::StateSpeed(int state) const {
  const AnimatorState& s = controller_.states[state];
  const Value* v = At(stateSpeedSlots_[static_cast<size_t>(state)]);
  return v ? s.speed * v->f : s.speed;
}

void Animator::Advance(float deltaTime) {
  if (!hasController() || current_.state < 0) return;
  float step = deltaTime * speed_;
  float previous = current_.time;
  current_.time += step * StateSpeed(current_.state);
  if (next_.state >= 0) {
    // No interruptions: a cross-fade runs to its end before anything else is tested.
    next_.time += step * StateSpeed(next_.state);
    // The fade follows the animator's speed but not the states' speeds: at speed 2, a fade of 0.3
    // lasts 0.15 seconds.
    transitionTime_ += step;
    if (transitionTime_ + 1e-5f >= transitionDuration_) {  // frame times rarely add up exactly
      // The new state keeps the time it played during the fade. Its transitions are first tested
      // in the next step.
      current_ = next_;
      next_ = {};
      transitionTime_ = transitionDuration_ = 0;
    }
    return;
  }
  EvaluateTransitions(previous);
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
  int state = StateIndex(stateName);
  if (state < 0) {
    Log::Warning("Animator on " + gameObject()->name() + ": no state named " + std::string(stateName));
    return;
  }
  // The start is given as a share of the length: 0.25 of a state of length 2 starts at 0.5. Any
  // fade under way is abandoned.
  current_ = {state, normalizedTime * controller_.states[state].length};
  next_ = {};
  transitionTime_ = transitionDuration_ = 0;
}

AnimatorStateInfo Animator::Info(const Playing& playing) const {
  AnimatorStateInfo info;
  // With nothing playing, the caller gets a default-constructed info.
  if (!hasController() || playing.state < 0) return info;
  const AnimatorState& s = controller_.states[playing.state];
  info.name = s.name;
  info.tag = s.tag;
  info.clip = s.clip;
  info.shortNameHash = StringToHash(s.name);
  info.tagHash = StringToHash(s.tag);
  info.length = s.length;
  info.loop = s.loop;
  info.speed = StateSpeed(playing.state);
  info.time = playing.time;
  // A state without length reports 0 here, although TransitionReady counts it as one second long.
  info.normalizedTime = s.length > 0 ? playing.time / s.length : 0;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
  return layerIndex == 0 ? Info(current_) : AnimatorStateInfo{};
}

// Reads the hash stored by Resolve, without hashing the name or filling a whole info.
int Animator::currentStateHash() const {
  if (!hasController() || current_.state < 0) return 0;
  return stateHashes_[static_cast<size_t>(current_.state)];
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layerIndex) const {
  return layerIndex == 0 ? Info(next_) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layerIndex) const { return layerIndex == 0 && next_.state >= 0; }

float Animator::transitionProgress() const {
  // A fade of 0.3 that has run 0.15 gives 0.5; outside a fade the result is 0.
  return next_.state >= 0 && transitionDuration_ > 0 ? std::min(transitionTime_ / transitionDuration_, 1.f) : 0.f;
}

void Animator::SetUpdateEvery(int frames) {
  frames = std::max(frames, 1);
  // Setting the same count again must not reset the animator's place in its cycle.
  if (frames == updateEvery_) return;
  updateEvery_ = frames;
  // Spread by id, so that a herd put aside together does not advance on one frame.
  if (frames > 1) framesHeld_ = static_cast<int>(InstanceId() % static_cast<std::uint64_t>(frames));
}

// Time from skipped frames is added up, not lost: with a count of 3 and frames of 0.02, every
// third call advances by 0.06.
void Animator::Tick(float deltaTime) {
  heldBack_ += deltaTime;
  if (updateEvery_ > 1 && ++framesHeld_ < updateEvery_) return;
  framesHeld_ = 0;
  const float gathered = heldBack_;
  heldBack_ = 0;
  Advance(gathered);
}

void Animator::OnEnable() {
  // There may be no current engine, in which case the animator is simply not registered. Repeated
  // registration is harmless.
  if (AnimationSystem* system = AnimationSystem::Current()) system->Register(this);
}

void Animator::OnDisable() {
  if (AnimationSystem* system = AnimationSystem::Current()) system->Unregister(this);
  // States and parameters are kept, so playback resumes where it stopped.
  heldBack_ = 0;  // time held back for a turn is not carried into the next life
}

}  // namespace engine
