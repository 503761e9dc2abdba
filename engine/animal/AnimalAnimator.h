#pragma once
#include "engine/anim/AnimatorController.h"

namespace engine {

class Animal;
class Animator;

// The animator side of the animal controller. The default controller has one state per AnimalState
// ("Locomotion", "Jump", "Swim", "Attack", "Action", "Death"), tagged as Animal::StateTag says, entered
// from any state when the "State" parameter names it. The animal writes these parameters every physics
// step; a controller of the scene's own may use any of them:
//   State (int, AnimalState), Speed (float, units/s along the heading), Turn (float, degrees/s),
//   Gait (int, Gait), Grounded (bool), Swim (bool), Attack (int, the running attack's index or 0),
//   Action (int, the running action's id or -1), AnimSpeed (float, the gait's animation multiplier).
class AnimalAnimator {
 public:
  static AnimatorController DefaultController(const Animal& animal);
  static void WriteParameters(Animator& animator, const Animal& animal, float turnRate, int runningAction);
};

}  // namespace engine
