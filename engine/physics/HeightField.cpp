/*
 * Answers height questions about a sample grid and builds flat grids. SampleHeight turns a terrain
 * position into a cell and a fraction within it, then interpolates on one of the cell's two
 * triangles.
 */
#include "engine/physics/HeightField.h"

#include <algorithm>

namespace engine {

float HeightField::MinHeight() const {
  return heights.empty() ? 0.f : *std::min_element(heights.begin(), heights.end());
}

float HeightField::MaxHeight() const {
  return heights.empty() ? 0.f : *std::max_element(heights.begin(), heights.end());
}

float HeightField::SampleHeight(float x, float z) const {
  if (!IsValid()) return 0;
  float gx = math::Clamp(x / SpacingX(), 0.f, static_cast<float>(samplesX - 1));
  float gz = math::Clamp(z / SpacingZ(), 0.f, static_cast<float>(samplesZ - 1));
  // On the far edge gx equals samplesX - 1, so the cell is capped to keep cx + 1 in range: with 5
  // samples, gx = 4 gives cx = 3 and fx = 1.
  int cx = std::min(static_cast<int>(gx), samplesX - 2);
  int cz = std::min(static_cast<int>(gz), samplesZ - 2);
  float fx = gx - cx, fz = gz - cz;
  // Each cell splits along the diagonal from (x+1, z) to (x, z+1), as the physics height field does.
  float h00 = At(cx, cz), h10 = At(cx + 1, cz), h01 = At(cx, cz + 1), h11 = At(cx + 1, cz + 1);
  // Each triangle is measured from its own right-angle corner, and both agree on the diagonal.
  // With h11 = 4, the others 0 and fx = fz = 0.75, the second formula gives 4 - 1 - 1 = 2.
  if (fx + fz <= 1) return h00 + (h10 - h00) * fx + (h01 - h00) * fz;
  return h11 + (h01 - h11) * (1 - fx) + (h10 - h11) * (1 - fz);
}

HeightField HeightField::Flat(float sizeX, float sizeZ, int samplesPerSide, float height) {
  HeightField field;
  // Fewer than two samples would fail IsValid, and one would make the spacing divide by zero.
  field.samplesX = field.samplesZ = std::max(2, samplesPerSide);
  field.sizeX = sizeX;
  field.sizeZ = sizeZ;
  field.heights.assign(static_cast<size_t>(field.samplesX) * field.samplesZ, height);
  return field;
}

}  // namespace engine
