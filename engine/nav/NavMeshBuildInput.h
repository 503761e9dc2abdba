#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/HeightField.h"

namespace engine {

// Navigation areas follow the usual numbering: 0 walkable, 1 not walkable, 2 jump, 3 and up the game's own.
// An area mask has bit n set for area n; kAllAreas accepts every area.
namespace NavArea {
inline constexpr int Walkable = 0;
inline constexpr int NotWalkable = 1;
inline constexpr int kCount = 16;
inline constexpr int kAllAreas = -1;
}  // namespace NavArea

// What a scene hands to the navigation bake, all in world space.
struct NavMeshBuildInput {
  struct Terrain {
    HeightField field;
    Vector3 origin{0};  // world position of the field's origin corner
  };
  // A solid box agents walk around; its top is not walkable.
  struct Obstacle {
    Vector3 center{0};
    Vector3 halfExtents{0.5f};
    Quaternion rotation{1, 0, 0, 0};
  };
  // Walkable ground given as triangles (bridges, floors). Indices are triples into vertices, wound so that
  // cross(b - a, c - a) points up.
  struct Mesh {
    std::vector<Vector3> vertices;
    std::vector<int> indices;
  };
  // Marks the walkable surface inside an axis-aligned box with an area (e.g. NotWalkable for deep water).
  struct AreaVolume {
    Vector3 min{0};
    Vector3 max{0};
    int area = NavArea::NotWalkable;
  };

  std::vector<Terrain> terrains;
  std::vector<Obstacle> obstacles;
  std::vector<Mesh> meshes;
  std::vector<AreaVolume> areas;

  bool Empty() const { return terrains.empty() && meshes.empty(); }
};

// Bake settings, in world units and degrees. The defaults suit animals about a metre high.
struct NavMeshBuildSettings {
  float cellSize = 0.25f;
  float cellHeight = 0.2f;
  float agentRadius = 0.5f;
  float agentHeight = 1.8f;
  float agentMaxClimb = 0.6f;
  float agentMaxSlope = 45;
  int tileSizeCells = 128;
};

// A 64-bit digest of everything that changes the bake (input, settings and the data format), used to name
// and validate cached bakes.
std::uint64_t NavMeshInputHash(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings);

}  // namespace engine
