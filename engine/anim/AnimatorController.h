#pragma once
#include <string>
#include <vector>

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

// One test on a parameter: If / IfNot read a bool or trigger; Greater / Less a float or int; Equals /
// NotEqual an int.
struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0;
};

struct AnimatorStateTransition {
  std::string destination;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;                // in normalised time of the source state (1 = the end of its clip)
  float duration = 0;                // cross-fade in seconds
  bool canTransitionToSelf = false;  // any-state transitions only

  AnimatorStateTransition& When(std::string parameter, AnimatorConditionMode mode = AnimatorConditionMode::If,
                                float threshold = 0) {
    conditions.push_back({mode, std::move(parameter), threshold});
    return *this;
  }
  AnimatorStateTransition& AfterExitTime(float normalizedTime) {
    hasExitTime = true;
    exitTime = normalizedTime;
    return *this;
  }
  AnimatorStateTransition& Over(float seconds) {
    duration = seconds;
    return *this;
  }
};

struct AnimatorState {
  std::string name;
  std::string tag;
  std::string clip;  // the clip the renderer samples (empty: none)
  float length = 1;  // clip length in seconds
  bool loop = true;
  float speed = 1;
  std::string speedParameter;  // a float parameter multiplying speed, if set
  std::vector<AnimatorStateTransition> transitions;

  AnimatorStateTransition& AddTransition(std::string destination) {
    transitions.push_back({});
    transitions.back().destination = std::move(destination);
    return transitions.back();
  }
};

// A one-layer state machine: parameters, states with tags, transitions on conditions or the end of a clip.
// The first state is the default one. Any-state transitions are tested before the current state's own.
struct AnimatorController {
  std::vector<AnimatorControllerParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorStateTransition> anyStateTransitions;

  AnimatorController& AddParameter(std::string name, AnimatorControllerParameterType type) {
    parameters.push_back({std::move(name), type});
    return *this;
  }
  AnimatorState& AddState(std::string name, float length = 1, std::string tag = {}, bool loop = true) {
    AnimatorState state;
    state.name = std::move(name);
    state.clip = state.name;
    state.length = length;
    state.tag = std::move(tag);
    state.loop = loop;
    states.push_back(std::move(state));
    return states.back();
  }
  AnimatorStateTransition& AddAnyStateTransition(std::string destination) {
    anyStateTransitions.push_back({});
    anyStateTransitions.back().destination = std::move(destination);
    return anyStateTransitions.back();
  }
};

}  // namespace engine
