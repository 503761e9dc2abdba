#include <gtest/gtest.h>

#include "engine/render/BodyLod.h"

using namespace engine;

namespace {

// A flat-shaded box of `n` x `n` squares a face, as a body mesh has it: three vertices of its own a
// triangle, wound so every face looks outward.
struct Box {
  std::vector<Vector3> vertices;
  std::vector<std::uint32_t> triangles;

  Box(int n, Vector3 size) {
    for (int axis = 0; axis < 3; ++axis)
      for (float side : {-1.f, 1.f}) {
        Vector3 normal(0), u(0), v(0);
        normal[axis] = side;
        u[(axis + 1) % 3] = 1;
        v[(axis + 2) % 3] = side;
        for (int i = 0; i < n; ++i)
          for (int j = 0; j < n; ++j) {
            auto at = [&](int a, int b) {
              const Vector3 p = normal * 0.5f + u * (a / float(n) - 0.5f) + v * (b / float(n) - 0.5f);
              return p * size;
            };
            for (const Vector3& p :
                 {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j), at(i + 1, j + 1), at(i, j + 1)}) {
              triangles.push_back(static_cast<std::uint32_t>(vertices.size()));
              vertices.push_back(p);
            }
          }
      }
  }
  Vector3 Normal(std::uint32_t a, std::uint32_t b, std::uint32_t c) const {
    return glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
  }
};

TEST(BodyLodTest, a_coarse_copy_keeps_the_shape_with_fewer_triangles_each_facing_as_its_own_did) {
  const Box box(8, {2.f, 1.f, 0.5f});
  const size_t full = box.triangles.size() / 3;
  struct Case {
    int cells;
    bool fewer;
  };
  for (const Case& c : {Case{0, false}, Case{64, false}, Case{6, true}, Case{3, true}}) {
    SCOPED_TRACE(c.cells);
    const auto corners = BodyLod::Merge(box.vertices, box.triangles, c.cells);
    ASSERT_EQ(corners.size() % 3, 0u);
    const size_t kept = corners.size() / 3;
    if (c.fewer) {
      EXPECT_LT(kept, full / 2);
      EXPECT_GT(kept, 0u);
    } else {
      EXPECT_EQ(kept, full);
    }
    Vector3 lo(1e9f), hi(-1e9f);
    size_t original = 0;
    for (size_t i = 0; i < corners.size(); i += 3) {
      const std::uint32_t a = corners[i].position, b = corners[i + 1].position, cc = corners[i + 2].position;
      // Each corner keeps its own vertex's attributes, from one triangle of the body, in order.
      while (original < box.triangles.size() && box.triangles[original] != corners[i].attributes) original += 3;
      ASSERT_LT(original, box.triangles.size());
      EXPECT_EQ(corners[i + 1].attributes, box.triangles[original + 1]);
      EXPECT_EQ(corners[i + 2].attributes, box.triangles[original + 2]);
      const Vector3 now = box.Normal(a, b, cc);
      EXPECT_GT(glm::length(now), 0.f) << "a collapsed triangle was kept";
      EXPECT_GT(
          glm::dot(now, box.Normal(box.triangles[original], box.triangles[original + 1], box.triangles[original + 2])),
          0.f)
          << "a kept triangle turned its back";
      for (std::uint32_t p : {a, b, cc}) lo = glm::min(lo, box.vertices[p]), hi = glm::max(hi, box.vertices[p]);
    }
    // No corner moves off the body, and the copy spans the body to within a cell.
    const float cell = c.cells > 0 ? 2.f / static_cast<float>(c.cells) : 0.f;
    for (int axis = 0; axis < 3; ++axis) {
      const float half = Vector3(2.f, 1.f, 0.5f)[axis] / 2;
      EXPECT_LE(lo[axis], -half + cell + 1e-4f);
      EXPECT_GE(hi[axis], half - cell - 1e-4f);
    }
  }
}

TEST(BodyLodTest, nothing_to_merge_gives_nothing) {
  EXPECT_TRUE(BodyLod::Merge({}, {}, 8).empty());
  EXPECT_TRUE(BodyLod::Merge({{0, 0, 0}}, {0, 0, 0}, 8).empty());  // a point, not a triangle
}

}  // namespace
