/*
 * Builds a terrain mesh from a height field in two passes. The first emits one vertex per sample
 * with its normal, colour and UV, row by row along x; the second joins neighbouring samples into
 * two triangles per grid cell. The index formula in the second pass relies on the vertex order of
 * the first, so the two must change together.
 */
#include "engine/render/TerrainMesh.h"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {
// Slope is tested first, so steep ground is rock even near height 0. The 0.6 limit means a normal
// whose y is below 0.4, about 66 degrees from flat.
Color DefaultTerrainColor(float h, float slope) {
  if (slope > 0.6f) return {0.45f, 0.42f, 0.4f, 1};
  if (h < 0.6f) return {0.86f, 0.8f, 0.58f, 1};
  if (h > 14.f) return {0.55f, 0.53f, 0.5f, 1};
  return {0.36f, 0.6f, 0.27f, 1};
}
}  // namespace

std::shared_ptr<Mesh> MakeTerrainMesh(const HeightField& f, std::function<Color(float, float)> colorAt) {
  if (!f.IsValid()) throw std::invalid_argument("MakeTerrainMesh: the height field is not valid");
  if (!colorAt) colorAt = DefaultTerrainColor;
  float dx = f.SpacingX(), dz = f.SpacingZ();
  std::vector<Vector3> v, n;
  std::vector<Color> c;
  std::vector<Vector2> uv;
  for (int z = 0; z < f.samplesZ; ++z)
    for (int x = 0; x < f.samplesX; ++x) {
      v.push_back({x * dx, f.At(x, z), z * dz});
      // Neighbour indices are clamped so that border samples never read outside the grid.
      float hl = f.At(std::max(0, x - 1), z), hr = f.At(std::min(f.samplesX - 1, x + 1), z);
      float hd = f.At(x, std::max(0, z - 1)), hu = f.At(x, std::min(f.samplesZ - 1, z + 1));
      // Ground rising towards +x tilts the normal towards -x. With dx = 1, hl = 2, hr = 0 and no
      // change along z, (1, 1, 0) normalizes to y = 0.707, a slope of about 0.29.
      Vector3 normal = glm::normalize(Vector3((hl - hr) / (2 * dx), 1, (hd - hu) / (2 * dz)));
      n.push_back(normal);
      c.push_back(colorAt(f.At(x, z), 1 - normal.y));
      uv.push_back({static_cast<float>(x) / (f.samplesX - 1), static_cast<float>(z) / (f.samplesZ - 1)});
    }
  std::vector<std::uint32_t> t;
  auto at = [&](int x, int z) { return static_cast<std::uint32_t>(z * f.samplesX + x); };
  for (int z = 0; z + 1 < f.samplesZ; ++z)
    for (int x = 0; x + 1 < f.samplesX; ++x) {
      // Split along the same diagonal as physics, (x+1, z)-(x, z+1); clockwise seen from above.
      t.insert(t.end(), {at(x, z), at(x, z + 1), at(x + 1, z), at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
    }
  auto mesh = std::make_shared<Mesh>("terrain");
  mesh->SetVertices(std::move(v));
  mesh->SetNormals(std::move(n));
  mesh->SetColors(std::move(c));
  mesh->SetUVs(std::move(uv));
  mesh->SetTriangles(std::move(t));
  return mesh;
}

}  // namespace engine
