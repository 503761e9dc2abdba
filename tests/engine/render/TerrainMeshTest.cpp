/*
 * Checks that the mesh drawn for a height field is the same surface that physics samples. Random
 * heights fill a small field, random points are looked up in the mesh's triangles and in the field
 * itself, and both must give the same height.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/physics/HeightField.h"
#include "engine/render/TerrainMesh.h"

using namespace engine;

namespace {

// Height of the drawn surface at (x, z): the triangle of the mesh that covers the point, interpolated.
float DrawnHeight(const Mesh& mesh, float x, float z) {
  const auto& v = mesh.vertices();
  const auto& t = mesh.triangles();
  for (size_t i = 0; i < t.size(); i += 3) {
    Vector2 a{v[t[i]].x, v[t[i]].z}, b{v[t[i + 1]].x, v[t[i + 1]].z}, c{v[t[i + 2]].x, v[t[i + 2]].z};
    // The weights are barycentric in the ground plane: a.y, b.y and c.y hold world z.
    float d = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
    float wa = ((b.y - c.y) * (x - c.x) + (c.x - b.x) * (z - c.y)) / d;
    float wb = ((c.y - a.y) * (x - c.x) + (a.x - c.x) * (z - c.y)) / d;
    float wc = 1 - wa - wb;
    // The small tolerance keeps a point on a shared edge from falling between two triangles
    // through rounding.
    if (wa >= -1e-5f && wb >= -1e-5f && wc >= -1e-5f) return wa * v[t[i]].y + wb * v[t[i + 1]].y + wc * v[t[i + 2]].y;
  }
  // NaN is within no tolerance, so a point that no triangle covers fails EXPECT_NEAR.
  return NAN;
}

TEST(RenderTerrainTest, drawn_surface_matches_the_physics_height_field_and_faces_up) {
  HeightField f;
  f.samplesX = 6, f.samplesZ = 5, f.sizeX = 10, f.sizeZ = 8;
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> h(-2, 6);
  for (int i = 0; i < f.samplesX * f.samplesZ; ++i) f.heights.push_back(h(rng));
  auto mesh = MakeTerrainMesh(f);
  std::uniform_real_distribution<float> px(0.01f, 9.99f), pz(0.01f, 7.99f);
  for (int i = 0; i < 200; ++i) {
    float x = px(rng), z = pz(rng);
    EXPECT_NEAR(DrawnHeight(*mesh, x, z), f.SampleHeight(x, z), 1e-3f) << x << ", " << z;
  }
  // Front faces (clockwise seen from above) have upward face normals.
  Mesh copy(*mesh);
  copy.RecalculateNormals();
  for (const Vector3& n : copy.normals()) EXPECT_GT(n.y, 0);
  EXPECT_THROW(MakeTerrainMesh(HeightField{}), std::invalid_argument);
}

}  // namespace
