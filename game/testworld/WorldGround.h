#pragma once

namespace Quorvane::Game {

// Height of the ground under the world point (x, z): the terrain on the ground layer that spans the point,
// read from its height field, so rocks and trunks standing on it do not count. The newest scene is asked
// first, so a world still being built (its colliders join physics only once it wakes) answers for itself
// before the scene it replaces. `fallback` where no terrain spans the point.
float GroundHeightAt(float x, float z, float fallback = 0);

}  // namespace Quorvane::Game
