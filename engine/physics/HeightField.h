#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Terrain heights on a regular grid. Samples run along +X (columns) and +Z (rows), row-major starting at
// the terrain's origin corner; heights are in world units above the terrain's origin. The grid spans
// sizeX by sizeZ units, so neighbouring samples lie sizeX / (samplesX - 1) apart.
struct HeightField {
  int samplesX = 0;
  int samplesZ = 0;
  float sizeX = 0;
  float sizeZ = 0;
  std::vector<float> heights;

  bool IsValid() const {
    return samplesX >= 2 && samplesZ >= 2 && sizeX > 0 && sizeZ > 0 &&
           heights.size() == static_cast<size_t>(samplesX) * static_cast<size_t>(samplesZ);
  }
  float At(int x, int z) const { return heights[static_cast<size_t>(z) * samplesX + x]; }
  float SpacingX() const { return sizeX / static_cast<float>(samplesX - 1); }
  float SpacingZ() const { return sizeZ / static_cast<float>(samplesZ - 1); }
  float MinHeight() const;
  float MaxHeight() const;
  // Height at a point in terrain space, on the same two triangles per cell that physics and navigation use.
  // Points outside the grid take the nearest edge.
  float SampleHeight(float x, float z) const;
  // A flat field of the given size, handy for tests and simple scenes.
  static HeightField Flat(float sizeX, float sizeZ, int samplesPerSide, float height = 0);
};

}  // namespace engine
