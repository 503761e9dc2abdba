/*
 * Checks the merging of a height field's triangles into coarser ones. Merge returns indices into
 * the original vertices, so a test can measure the result with the same grid that made the input.
 * Both tests look at the ground from above, comparing areas and winding over X and Z; one merges a
 * plain grid, the other a grid with vertices that must stay.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/render/GroundLod.h"

using namespace engine;

namespace {

// A height field's mesh: (n + 1)^2 vertices `spacing` apart, two triangles a cell, split as the terrain is.
struct Grid {
  int n;
  float spacing;
  std::vector<Vector3> vertices;
  std::vector<std::uint32_t> triangles;

  Grid(int cells, float step) : n(cells), spacing(step) {
    // Vertices go row by row along X, the order At() relies on. The heights repeat through five
    // steps from 0 to 1.2, so the ground is uneven, while areas over X and Z stay exact.
    for (int z = 0; z <= n; ++z)
      for (int x = 0; x <= n; ++x)
        vertices.push_back({x * spacing, 0.3f * static_cast<float>((x * 7 + z * 3) % 5), z * spacing});
    for (int z = 0; z < n; ++z)
      for (int x = 0; x < n; ++x) {
        // Both triangles of a cell wind the same way: for a spacing s, TwiceArea gives -s * s for
        // each.
        auto v = [&](int dx, int dz) { return static_cast<std::uint32_t>((z + dz) * (n + 1) + x + dx); };
        triangles.insert(triangles.end(), {v(0, 0), v(0, 1), v(1, 0), v(1, 0), v(0, 1), v(1, 1)});
      }
  }
  std::uint32_t At(int x, int z) const { return static_cast<std::uint32_t>(z * (n + 1) + x); }
  // Twice the area over X and Z, signed by the winding seen from above.
  float TwiceArea(const std::vector<std::uint32_t>& t, size_t i) const {
    const Vector3 &a = vertices[t[i]], &b = vertices[t[i + 1]], &c = vertices[t[i + 2]];
    return (b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x);
  }
};

TEST(GroundLodTest, merging_a_grid_at_twice_its_spacing_gives_the_coarser_grid_facing_the_same_way) {
  Grid grid(8, 2.f);
  EXPECT_FLOAT_EQ(GroundLod::GridSpacing(grid.vertices, grid.triangles), 2.f);
  // The sign of one input triangle is the reference; a product above zero means the same winding.
  const float facing = grid.TwiceArea(grid.triangles, 0);
  for (float cell : {4.f, 8.f}) {
    std::vector<std::uint32_t> coarse = GroundLod::Merge(grid.vertices, grid.triangles, cell, {0, 0}, {});
    // The grid is 8 x 2 = 16 wide, so a cell of 4 gives 4 x 4 cells and 96 indices, and a cell of
    // 8 gives 2 x 2 and 24.
    const int cells = static_cast<int>(8 * 2.f / cell);
    ASSERT_EQ(coarse.size(), static_cast<size_t>(cells * cells * 6)) << cell;
    const int stride = static_cast<int>(cell / 2.f);
    for (size_t i = 0; i < coarse.size(); i += 3) {
      EXPECT_GT(grid.TwiceArea(coarse, i) * facing, 0) << "no triangle turns its back";
      EXPECT_NEAR(std::abs(grid.TwiceArea(coarse, i)), cell * cell, 1e-3f);
      for (int k = 0; k < 3; ++k) {
        // A row has 9 vertices, so the index splits back into column and row. Both must be
        // multiples of the stride, 2 or 4: the corners kept are those on the coarse grid.
        const int index = static_cast<int>(coarse[i + k]), x = index % 9, z = index / 9;
        EXPECT_EQ(x % stride, 0);
        EXPECT_EQ(z % stride, 0);
      }
    }
  }
}

TEST(GroundLodTest, pinned_vertices_stay_and_the_merged_ground_has_no_holes_or_folds) {
  Grid grid(8, 1.f);
  // A piece's border at an odd column, where the coarse cells do not line up with it, and the outer edge.
  std::vector<bool> pinned(grid.vertices.size(), false);
  // Cells of 2 have their borders at even columns, so column 3 runs through the middle of cells.
  for (int z = 0; z <= 8; ++z)
    for (int x = 0; x <= 8; ++x) pinned[grid.At(x, z)] = x == 3 || x == 0 || z == 0 || x == 8 || z == 8;
  std::vector<std::uint32_t> coarse = GroundLod::Merge(grid.vertices, grid.triangles, 2.f, {0, 0}, pinned);
  std::set<std::uint32_t> used(coarse.begin(), coarse.end());
  float area = 0;
  const float facing = grid.TwiceArea(grid.triangles, 0);
  for (size_t i = 0; i < coarse.size(); i += 3) {
    // Zero is allowed here: a triangle may be flat when seen from above, but must not turn over.
    EXPECT_GE(grid.TwiceArea(coarse, i) * facing, 0) << "triangle " << i / 3 << " folds over";
    area += std::abs(grid.TwiceArea(coarse, i)) / 2;
  }
  for (std::uint32_t v = 0; v < pinned.size(); ++v)
    if (pinned[v]) EXPECT_TRUE(used.count(v)) << "pinned vertex " << v << " is still drawn";
  // The grid covers 8 x 8 = 64. A hole would make the sum smaller and an overlap larger.
  EXPECT_NEAR(area, 64.f, 1e-3f) << "the merged triangles cover the ground once";
  EXPECT_LT(coarse.size(), grid.triangles.size());
}

}  // namespace
