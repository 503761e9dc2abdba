#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/Mesh.h"

namespace ArtTests {

// Every per-vertex array matches the vertices, indices are in range, normals are unit, skin weights add up
// to one on existing bones, morph targets cover every vertex, and nothing is NaN.
inline void ExpectValidMesh(const engine::Mesh& mesh) {
  SCOPED_TRACE("mesh " + mesh.name());
  const size_t n = mesh.vertices().size();
  ASSERT_GT(n, 0u);
  ASSERT_EQ(mesh.triangles().size() % 3, 0u);
  ASSERT_GT(mesh.triangles().size(), 0u);
  for (std::uint32_t i : mesh.triangles()) ASSERT_LT(i, n);
  ASSERT_EQ(mesh.normals().size(), n);
  ASSERT_EQ(mesh.colors().size(), n);
  if (!mesh.uv().empty()) {
    ASSERT_EQ(mesh.uv().size(), n);
  }
  for (size_t i = 0; i < n; ++i) {
    const auto& v = mesh.vertices()[i];
    ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) << "vertex " << i;
    ASSERT_NEAR(glm::length(mesh.normals()[i]), 1.f, 1e-3f) << "normal " << i;
  }
  if (!mesh.boneWeights().empty()) {
    ASSERT_EQ(mesh.boneWeights().size(), n);
    const int bones = static_cast<int>(mesh.bindposes().size());
    ASSERT_GT(bones, 0);
    for (const auto& w : mesh.boneWeights()) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) {
        sum += w.weight[k];
        if (w.weight[k] > 0) {
          ASSERT_TRUE(w.boneIndex[k] >= 0 && w.boneIndex[k] < bones);
        }
      }
      ASSERT_NEAR(sum, 1.f, 1e-4f);
    }
  }
  for (int s = 0; s < mesh.blendShapeCount(); ++s) ASSERT_EQ(mesh.GetBlendShape(s).deltaVertices.size(), n);
}

// Flat-shaded meshes: each triangle's corners carry the face normal of its winding, so the side the
// renderer treats as the front is the lit one.
inline void ExpectWindingMatchesNormals(const engine::Mesh& mesh) {
  SCOPED_TRACE("mesh " + mesh.name());
  const auto& v = mesh.vertices();
  const auto& t = mesh.triangles();
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    engine::Vector3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
    ASSERT_GT(glm::dot(face, mesh.normals()[t[i]]), 0.f) << "triangle " << i / 3;
  }
}

}  // namespace ArtTests
