#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace Quorvane::Game {

// Layers every world shares: the animals' ground, water volumes, and the player with its attack volumes.
namespace WorldLayers {
inline constexpr int kGround = 0;  // terrain and rocks
inline constexpr int kWater = 4;
inline constexpr int kPlayer = 8;
inline constexpr int kBoundary = 12;  // walls at the world's edge: solid, but nothing stands or spawns on them
// Scenery the world's cameras draw and the player's portrait and previews leave out (the door home, which
// stands behind where the player starts).
inline constexpr int kScenery = 13;
// The culling mask of those portraits and previews: every layer but the scenery.
inline constexpr std::uint32_t kAllButScenery = ~(1u << kScenery);
}  // namespace WorldLayers

// The player's animal standing at `start` facing +Z: body, Animal with its four attacks and their trigger
// volumes, input and Player, followed by "Main Camera". Returns the player's object.
engine::GameObject* AddPlayerRig(const engine::Vector3& start);

}  // namespace Quorvane::Game
