#pragma once

namespace Quorvane::Game {

// Height of the ground under the world point (x, z), found by a ray cast straight down onto the ground
// layer: the first terrain hit (rocks and trunks standing on it are passed through), else the first ground
// collider hit; `fallback` where no ground lies below. Works in any world, while it is being built too.
float GroundHeightAt(float x, float z, float fallback = 0);

}  // namespace Quorvane::Game
