#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/HeightField.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Quorvane::Art {

// Where the generator put the world's landmarks, in height-field space (x, z from the grid's corner).
struct WorldAreas {
  engine::Vector2 lakeCenter{0};
  float lakeRadius = 0;
  engine::Vector2 forestCenter{0};
  float forestRadius = 0;
  engine::Vector2 meadowCenter{0};  // flat and dry: a good place to start the player
  float meadowRadius = 0;
};

// Ground heights on a regular grid of width x depth samples, cellSize apart, row-major along +X then +Z,
// starting at the grid's corner. Heights and waterLevel are in world units.
struct HeightField {
  int width = 0, depth = 0;
  float cellSize = 1;
  std::vector<float> heights;
  float waterLevel = 0;
  WorldAreas areas;

  float At(int x, int z) const { return heights[static_cast<size_t>(z) * static_cast<size_t>(width) + x]; }
  float SizeX() const { return cellSize * static_cast<float>(width - 1); }
  float SizeZ() const { return cellSize * static_cast<float>(depth - 1); }
  // Height at a point of the grid's space, on the same two triangles per cell as the collider (the split
  // runs from (x+1, z) to (x, z+1)). Points outside take the nearest edge.
  float HeightAt(float x, float z) const;
  // Slope of the ground at a point, in degrees from level.
  float SlopeAt(float x, float z) const;
  // The same ground for the physics collider and navigation.
  engine::HeightField ToCollider() const;
};

// Hills rising toward the edges, a lake basin with sandy shores, a flat meadow and a forest area, from a
// seed. `size` is the side of the square world in world units (at least 16); cells are 2 units.
HeightField GenerateWorldHeights(std::uint32_t seed, float size);

// The ground as one mesh in the field's space: shared vertices, normals from the slope, colours by height
// and slope (sand near the water, grass, darker floor in the forest, rock on steep sides).
std::shared_ptr<engine::Mesh> BuildTerrainMesh(const HeightField& field);
// A flat grid at the water level over the lake and its shores (the ground hides it where it is dry), its
// colour and shore line from the field's depths (BuildWaterSurface); over the whole field when the field
// has no lake.
std::shared_ptr<engine::Mesh> BuildWaterMesh(const HeightField& field, int cellsPerSide = 32);

// The colour and opacity of water `depth` metres deep: clear and green-blue over the shallows, where the
// ground shows through, darkening to an almost opaque deep blue out in the lake.
engine::Color WaterColorAt(float depth);
// A flat grid at height 0 over [lo, hi] on x and z, about `cell` apart, coloured by depthAt(x, z) with
// WaterColorAt; each vertex carries its depth in its second texture coordinate, from which the water
// material draws the shore line where the depth reaches 0 between vertices. Cells well inside dry ground
// (half a metre or more below it) have no triangles.
std::shared_ptr<engine::Mesh> BuildWaterSurface(engine::Vector2 lo, engine::Vector2 hi, float cell,
                                                const std::function<float(float x, float z)>& depthAt);

std::shared_ptr<engine::Material> MakeTerrainMaterial();
// "Water" shader with "_Color", "_HorizonColor", "_WaveScale" and the shore line on ("_ShoreLine").
std::shared_ptr<engine::Material> MakeWaterMaterial();

// How deep inside the forest area a point lies: 1 in its heart, 0 outside.
float ForestAmountAt(const HeightField& field, float x, float z);

// Ground colour the terrain uses at a height and slope; `forest` 0..1 darkens it toward forest floor.
engine::Color GroundColor(float heightAboveWater, float slopeDegrees, float forest);

}  // namespace Quorvane::Art
