#pragma once
#include <functional>

#include "content/art/AnimalPoseAnimator.h"

namespace engine {
class Animator;
}

namespace Quorvane::Art {

// Reads what an animal does from its Animator for the pose animator. The current state is sorted by its tag,
// then its name and clip ("Death"/"Dead"/"Die", "Attack"/"Bite", "Eat"/"Action", "Jump"/"InAir"/"Fall",
// "Swim", "Hit"); entering an attack, hit or jump state fires the pose's trigger once. Parameters are read
// only when the controller declares them with the kind they are read as: "Speed" (times speedScale, for
// controllers whose "Speed" is an axis rather than metres per second), "Turn" (divided by turnScale and
// kept within -1..1; a turnScale of 0 picks degrees per second for the animal controller's animator, which
// declares "Gait", and -1..1 for any other), "Death"/"Dead", "Swim"/"Swimming",
// "Grounded", "Jumping", "Attacking", "Eat"/"Eating", "RandAttack"/"Rnd", the animal controller's int
// "Attack" (index from 1 while an attack runs), and the triggers "Attack", "GetHit", "Jump" when no state
// shows them.
inline constexpr float kAnimalControllerTurnScale = 180;
AnimalPoseAnimator::Source MakeAnimatorPoseSource(engine::Animator* animator, float speedScale = 1,
                                                  float turnScale = 0);

// A source that adds what the animal's fight shows to `base`'s parameters: `aim` gives the world point its
// bites go at (false while it has none), and each fall of `health` that leaves it alive fires the flinch.
// Either may be empty.
using AimFinder = std::function<bool(engine::Vector3&)>;
AnimalPoseAnimator::Source WithFightCues(AnimalPoseAnimator::Source base, AimFinder aim, std::function<float()> health);

}  // namespace Quorvane::Art
