#pragma once
#include "content/art/AnimalPoseAnimator.h"

namespace engine {
class Animator;
}

namespace Quorvane::Art {

// Reads what an animal does from its Animator for the pose animator. The current state is sorted by its tag,
// then its name and clip ("Death"/"Dead"/"Die", "Attack"/"Bite", "Eat"/"Action", "Jump"/"InAir"/"Fall",
// "Swim", "Hit"); entering an attack, hit or jump state fires the pose's trigger once. Parameters are read
// only when the controller declares them: "Speed" (times speedScale, for controllers whose "Speed" is an
// axis rather than metres per second), "Turn", "Death"/"Dead", "Swim"/"Swimming", "Jumping", "Attacking",
// "Eat"/"Eating", "RandAttack"/"Rnd", and the triggers "Attack", "GetHit", "Jump" when no state shows them.
AnimalPoseAnimator::Source MakeAnimatorPoseSource(engine::Animator* animator, float speedScale = 1);

}  // namespace Quorvane::Art
