#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

enum class AnimatorUpdateMode {
  Normal,          // scaled frame time, after Update
  AnimatePhysics,  // fixed steps, with physics
  UnscaledTime,    // real frame time: keeps running while the game is paused (menus, previews)
};

// What a layer is playing. normalizedTime counts clip lengths played (1.5 = halfway through the second
// loop); time is the same in seconds, which the renderer uses to sample the clip.
struct AnimatorStateInfo {
  std::string name;
  std::string tag;
  std::string clip;
  int shortNameHash = 0;
  int tagHash = 0;
  float normalizedTime = 0;
  float time = 0;
  float length = 0;
  float speed = 1;
  bool loop = false;

  bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
  bool IsTag(std::string_view stateTag) const { return !tag.empty() && tag == stateTag; }
};

// Plays an AnimatorController: named parameters, triggers that stay set until a transition uses them, and
// states with tags that game code reads. Parameters are addressed by name or by StringToHash(name);
// unknown names are reported once in the log and ignored. Bool and trigger parameters accept both
// SetBool and SetTrigger. Without a controller every call is a no-op and the state info is empty.
class Animator : public Component {
 public:
  static int StringToHash(std::string_view name);

  void SetController(AnimatorController controller);
  bool hasController() const { return !controller_.states.empty(); }
  const AnimatorController& controller() const { return controller_; }

  void SetFloat(int id, float value);
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  float GetFloat(int id) const;
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  void SetInteger(int id, int value);
  void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
  int GetInteger(int id) const;
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
  void SetBool(int id, bool value);
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  bool GetBool(int id) const;
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  void SetTrigger(int id);
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void ResetTrigger(int id);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }

  // Only layer 0 exists; other indices read as the empty state.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex = 0) const;
  // The current state's shortNameHash, without copying its info (0 without a state).
  int currentStateHash() const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layerIndex = 0) const;
  bool IsInTransition(int layerIndex = 0) const;
  // 0 at the start of a cross-fade, 1 at its end (0 when not in one): the next state's blend weight.
  float transitionProgress() const;
  // Jumps to a state at once, at normalisedTime of it.
  void Play(std::string_view stateName, float normalizedTime = 0);

  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  AnimatorUpdateMode updateMode() const { return updateMode_; }
  void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }

  // Advances the state machine by deltaTime seconds (times speed). Called by the animation system.
  void Advance(float deltaTime);
  // For an animator nobody is watching: the animation system advances it only every `frames`-th frame, by
  // the time gathered since; animators take their turns on different frames. 1 (the default) is every
  // frame; going back to it spends the time gathered at the next frame.
  int updateEvery() const { return updateEvery_; }
  void SetUpdateEvery(int frames);
  // This frame's time for the animation system: advances now, or holds the time back for its next turn.
  void Tick(float deltaTime);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Value {
    AnimatorControllerParameterType type;
    float f = 0;
    int i = 0;
    bool b = false;
  };
  struct Playing {
    int state = -1;
    float time = 0;  // seconds into the state's clip, speed applied
  };

  enum class Kind { Float, Int, BoolOrTrigger };
  Value* Find(int id, Kind kind) const;
  // A transition's names looked up once, when the controller is set: its destination state (-1 when there
  // is none of that name) and the slot in values_ of each condition's parameter (-1 when unknown).
  struct ResolvedTransition {
    int destination = -1;
    std::vector<int> conditions;
  };
  void Resolve();
  ResolvedTransition Resolve(const AnimatorStateTransition& transition) const;
  int SlotOf(const std::string& parameter) const;
  const Value* At(int slot) const { return slot >= 0 ? &values_[static_cast<size_t>(slot)].value : nullptr; }
  bool ConditionHolds(const AnimatorCondition& condition, int slot) const;
  bool TransitionReady(const AnimatorStateTransition& transition, const ResolvedTransition& resolved,
                       const Playing& from, float previousTime) const;
  void ConsumeTriggers(const ResolvedTransition& resolved);
  void Start(const AnimatorStateTransition& transition, const ResolvedTransition& resolved);
  float StateSpeed(int state) const;
  int StateIndex(std::string_view name) const;
  AnimatorStateInfo Info(const Playing& playing) const;
  void EvaluateTransitions(float previousTime);

  AnimatorController controller_;
  // A handful of parameters per animator: a short list searched in place beats hashing on every read.
  struct Parameter {
    int id;
    Value value;
  };
  mutable std::vector<Parameter> values_;
  Value* Lookup(int id) const;
  mutable std::unordered_set<int> reported_;
  // Beside the controller's states and transitions, in their order.
  std::vector<int> stateHashes_;
  std::vector<int> stateSpeedSlots_;  // the speed parameter's slot (-1: none)
  std::vector<ResolvedTransition> anyStateResolved_;
  std::vector<std::vector<ResolvedTransition>> stateResolved_;
  Playing current_;
  Playing next_;
  float transitionTime_ = 0, transitionDuration_ = 0;
  float speed_ = 1;
  AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
  int updateEvery_ = 1;
  int framesHeld_ = 0;
  float heldBack_ = 0;
};

}  // namespace engine
