#pragma once
#include <cstdint>

#include "content/art/Terrain.h"
#include "engine/core/Math.h"

namespace engine {
class Scene;
}

namespace Quorvane::Game {

// The game's world: a generated height field of kSize units a side with hills, a ring of high ground at
// the edges, a lake with a wandering shore, a forest and a flat meadow. The meadow's centre is the world's
// origin, where the player starts facing +Z; the lake lies ahead, the forest to the east. Objects carry
// names and colliders only; the art is laid on by the world dressing.
namespace OpenWorld {

inline constexpr std::uint32_t kSeed = 283;
inline constexpr float kSize = 240;
inline constexpr float kWaterLevel = 0;
inline constexpr float kShallowDepth = 0.4f;  // water shallower than this is walkable for the animals

// The generated ground in its own space (x, z from the grid's corner), made once per run.
const Art::HeightField& Field();
// World position of the field's corner.
engine::Vector3 FieldOrigin();
// A point of the field's space in world coordinates, and back.
engine::Vector3 ToWorld(engine::Vector2 fieldPoint);
engine::Vector2 ToField(float x, float z);
// Ground height at a world point (x, z), as the terrain collider has it.
float GroundHeight(float x, float z);
engine::Vector3 PlayerStart();

}  // namespace OpenWorld

void BuildOpenWorld(engine::Scene& scene);

}  // namespace Quorvane::Game
