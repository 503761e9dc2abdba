#pragma once
#include "engine/core/Math.h"
#include "game/testworld/PlayerRig.h"

namespace engine {
class Scene;
}

namespace Quorvane::Game {

// A small world to try the player's animal in: 100 x 100 units of height-field ground (flat around the
// start, rolling hills further out), a lake east of the start with a water volume, a few rocks, and the
// player's animal with its four attack triggers, facing +Z, followed by "Main Camera". Objects carry names
// and colliders only; visuals are attached by the renderer. The navigation mesh is baked from it when the
// scene has loaded.
namespace TestWorld {

inline constexpr int kGroundLayer = WorldLayers::kGround;
inline constexpr int kWaterLayer = WorldLayers::kWater;
inline constexpr int kPlayerLayer = WorldLayers::kPlayer;

inline constexpr float kGroundHeight = 0.5f;  // of the flat ground around the start
inline constexpr float kWaterLevel = 0;       // the lake's surface
inline constexpr float kLakeDepth = 3;        // below the ground around it
inline constexpr float kLakeRadius = 10;      // the shore; deepest within a fifth of it
inline constexpr float kFlatRadius = 12;      // around the start
inline constexpr float kSize = 100;
inline const engine::Vector3 kLakeCenter{25, 0, 0};
inline const engine::Vector3 kPlayerStart{0, kGroundHeight, 0};

// Ground height at a world point (x, z), as the terrain collider and the navigation mesh have it.
float GroundHeight(float x, float z);

}  // namespace TestWorld

void BuildTestWorld(engine::Scene& scene);

}  // namespace Quorvane::Game
