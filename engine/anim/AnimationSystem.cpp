/*
 * Keeps a list of registered animators and drives each one by its update mode. The list holds
 * plain pointers, so an animator has to unregister before it is destroyed.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"

namespace engine {

AnimationSystem* AnimationSystem::Current() {
  Engine* engine = Engine::Current();
  return engine ? engine->FindSystem<AnimationSystem>() : nullptr;
}

void AnimationSystem::Register(Animator* animator) {
  // A second entry would advance the animator twice per step.
  if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end()) animators_.push_back(animator);
}

void AnimationSystem::Unregister(Animator* animator) { std::erase(animators_, animator); }

// Calls Advance directly, so the holding back of frames done in Tick does not apply to physics
// animators.
void AnimationSystem::FixedStep(float fixedDelta) {
  for (Animator* a : animators_)
    if (a->updateMode() == AnimatorUpdateMode::AnimatePhysics) a->Advance(fixedDelta);
}

void AnimationSystem::AfterUpdate(float deltaTime) {
  for (Animator* a : animators_) {
    if (a->updateMode() == AnimatorUpdateMode::Normal)
      a->Tick(deltaTime);
    else if (a->updateMode() == AnimatorUpdateMode::UnscaledTime)
      a->Tick(Time::unscaledDeltaTime());
  }
}

}  // namespace engine
