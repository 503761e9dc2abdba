#pragma once

namespace engine {

// How an animal moves over ground or through water. Walk, trot and run follow the size of the movement
// input; sprint needs the sprint input; swim replaces them all in deep water.
enum class Gait { Idle, Walk, Trot, Run, Sprint, Swim };

const char* GaitName(Gait gait);

// The speed of one gait. The animation speed multiplier also scales ground covered, as it would with root
// motion: an animal whose run animation plays twice as fast runs twice as fast.
struct GaitSpeed {
  float speed = 1;       // units per second
  float extraSpeed = 0;  // added to speed (upgrades, skills)
  float animSpeed = 1;   // animation speed multiplier
  float MoveSpeed() const { return (speed + extraSpeed) * animSpeed; }
};

}  // namespace engine
