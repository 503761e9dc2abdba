#pragma once
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class Animator;

// Advances the live animators of one engine: Normal ones after Update and the frame's routines with the
// scaled frame time, UnscaledTime ones then with the real frame time, AnimatePhysics ones in every fixed
// step. LateUpdate therefore sees this frame's states (for animators set to advance every few frames, the
// states of their last turn).
class AnimationSystem final : public EngineSystem {
 public:
  static AnimationSystem* Current();
  void Register(Animator* animator);
  void Unregister(Animator* animator);
  void FixedStep(float fixedDelta) override;
  void AfterUpdate(float deltaTime) override;

 private:
  std::vector<Animator*> animators_;
};

}  // namespace engine
