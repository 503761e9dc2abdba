/*
 * Checks the generated world: its height field, the terrain and water meshes built from it, and
 * the trees, bushes and rocks scattered over it. The height field is the common source, so the
 * terrain vertices, the props and the physics collider are each compared with its heights. Several
 * tests share one generated world, while small hand-made fields and slopes serve where the right
 * value can be worked out on paper.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/art/ArtRng.h"
#include "content/art/Terrain.h"
#include "content/art/Vegetation.h"
#include "tests/content/ArtMeshChecks.h"

using namespace Quorvane::Art;

namespace {

// Generated on the first call and kept for the rest of the run. Callers get a const reference, so
// one test cannot change the ground under another.
const HeightField& World() {
  static const HeightField field = GenerateWorldHeights(7, 300);
  return field;
}

}  // namespace

TEST(ArtTerrainTest, heights_are_the_same_for_a_seed_and_differ_between_seeds) {
  HeightField a = GenerateWorldHeights(7, 300), b = GenerateWorldHeights(7, 300), c = GenerateWorldHeights(8, 300);
  EXPECT_EQ(a.heights, b.heights);
  EXPECT_NE(a.heights, c.heights);
  // A side of 300 is cut into 150 cells of 2, which need 151 grid points.
  EXPECT_EQ(a.width, 151);
  EXPECT_EQ(a.depth, 151);
  EXPECT_FLOAT_EQ(a.SizeX(), 300.f);
}

TEST(ArtTerrainTest, the_world_has_a_lake_dry_land_a_flat_meadow_and_high_edges) {
  const HeightField& f = World();
  size_t wet = 0, dry = 0;
  // A point is dry only when it lies more than 1 above the water, so the strip along the shore
  // falls into neither count.
  for (float h : f.heights) wet += h<f.waterLevel, dry += h> f.waterLevel + 1;
  // The lake must take between a fiftieth and a quarter of the grid: of 151 * 151 = 22801 points,
  // more than 456 and fewer than 5700.
  EXPECT_GT(wet, f.heights.size() / 50) << "a lake worth swimming in";
  EXPECT_LT(wet, f.heights.size() / 4);
  EXPECT_GT(dry, f.heights.size() / 2);
  const WorldAreas& a = f.areas;
  EXPECT_LT(f.HeightAt(a.lakeCenter.x, a.lakeCenter.y), f.waterLevel - 2);
  EXPECT_GT(f.HeightAt(a.meadowCenter.x, a.meadowCenter.y), f.waterLevel + 1);
  EXPECT_LT(f.SlopeAt(a.meadowCenter.x, a.meadowCenter.y), 8.f);
  EXPECT_GT(f.HeightAt(2, 2), f.HeightAt(a.meadowCenter.x, a.meadowCenter.y) + 8) << "hills close the world in";
  // The lake and the meadow do not overlap.
  EXPECT_GT(glm::length(a.lakeCenter - a.meadowCenter), a.lakeRadius * 1.45f + a.meadowRadius);
}

TEST(ArtTerrainTest, height_at_interpolates_on_the_colliders_triangles) {
  HeightField f;
  f.width = f.depth = 3;
  f.cellSize = 2;
  // Heights run along x first and then along z, so grid point (1, 0) is 1 and (0, 1) is 3.
  f.heights = {0, 1, 2,  //
               3, 4, 5,  //
               6, 7, 9};
  // Positions are in world units with two to a cell, so (2, 2) is the grid point (1, 1).
  EXPECT_FLOAT_EQ(f.HeightAt(2, 2), 4);           // a grid point
  EXPECT_FLOAT_EQ(f.HeightAt(1, 0), 0.5f);        // along an edge
  EXPECT_FLOAT_EQ(f.HeightAt(1, 1), 2.f);         // on the diagonal from (1,0)=1 to (0,1)=3
  // Blending all four corners would give 7.5625 here, so this point tells a cell split into
  // triangles from a smooth blend. The middle of a cell on the diagonal cannot always do that: at
  // (1, 1) both ways give 2.
  EXPECT_FLOAT_EQ(f.HeightAt(3.5f, 3.5f), 7.5f);  // the far triangle of the cell: 9 - 2/4 - 4/4
  EXPECT_FLOAT_EQ(f.HeightAt(-5, -5), 0) << "outside takes the nearest edge";
  EXPECT_FLOAT_EQ(f.HeightAt(50, 50), 9);

  // The same numbers as the physics height field everywhere.
  const HeightField& w = World();
  engine::HeightField collider = w.ToCollider();
  ASSERT_TRUE(collider.IsValid());
  // The fixed seed makes the same 200 points on each run, so a failure can be repeated.
  ArtRng rng(3);
  for (int i = 0; i < 200; ++i) {
    float x = rng.Range(0.f, w.SizeX()), z = rng.Range(0.f, w.SizeZ());
    ASSERT_NEAR(w.HeightAt(x, z), collider.SampleHeight(x, z), 1e-4f) << x << ", " << z;
  }
}

TEST(ArtTerrainTest, bad_world_sizes_are_refused) {
  EXPECT_THROW(GenerateWorldHeights(1, 4), std::invalid_argument);
  EXPECT_THROW(GenerateWorldHeights(1, std::nanf("")), std::invalid_argument);
  // Only the size is set and the heights are not filled in, so the two do not agree.
  HeightField broken;
  broken.width = broken.depth = 4;
  EXPECT_THROW(BuildTerrainMesh(broken), std::invalid_argument);
}

TEST(ArtTerrainTest, terrain_and_water_meshes_are_valid_and_coloured_by_ground) {
  const HeightField& f = World();
  auto terrain = BuildTerrainMesh(f);
  ArtTests::ExpectValidMesh(*terrain);
  EXPECT_EQ(terrain->vertexCount(), f.width * f.depth);
  // Faces point up, like the ground they stand for.
  const auto& v = terrain->vertices();
  const auto& t = terrain->triangles();
  // The cross product of two edges follows the winding of the corners, and its y is positive when
  // the face looks up.
  for (size_t i = 0; i < t.size(); i += 3) ASSERT_GT(glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]).y, 0.f);
  // A sample of the vertices is enough here, as each one is compared with the field at its own x
  // and z.
  for (size_t i = 0; i < v.size(); i += 97) ASSERT_FLOAT_EQ(v[i].y, f.HeightAt(v[i].x, v[i].z));

  auto water = BuildWaterMesh(f, 8);
  ArtTests::ExpectValidMesh(*water);
  for (const auto& p : water->vertices()) ASSERT_FLOAT_EQ(p.y, f.waterLevel);
  // It covers every wet point of the ground.
  for (int z = 0; z < f.depth; ++z)
    for (int x = 0; x < f.width; ++x)
      if (f.At(x, z) < f.waterLevel) {
        engine::Vector3 p(static_cast<float>(x) * f.cellSize, f.waterLevel, static_cast<float>(z) * f.cellSize);
        // The comparison is with the bounds of the surface, so it shows how far the water reaches
        // and not which cells it has.
        ASSERT_TRUE(water->bounds().min().x <= p.x && p.x <= water->bounds().max().x &&
                    water->bounds().min().z <= p.z && p.z <= water->bounds().max().z)
            << x << ", " << z;
      }
  EXPECT_EQ(MakeWaterMaterial()->shader(), "Water");
  EXPECT_GT(MakeWaterMaterial()->GetColor("_HorizonColor").a, 0.f);

  // Sand at the water's edge, grass above it, darker floor in the forest, grey rock on a cliff.
  auto sand = GroundColor(0.2f, 5, 0), grass = GroundColor(4, 5, 0), forest = GroundColor(4, 5, 1),
       rock = GroundColor(4, 50, 0);
  EXPECT_GT(sand.r, grass.r);
  EXPECT_GT(grass.g, grass.r);
  EXPECT_LT(forest.g, grass.g);
  EXPECT_NEAR(rock.r, rock.g, 0.05f);
  EXPECT_NEAR(rock.g, rock.b, 0.05f);
}

TEST(ArtTerrainTest, props_are_valid_low_poly_meshes_with_their_own_shapes_per_seed) {
  for (PropKind kind : {PropKind::Conifer, PropKind::Broadleaf, PropKind::Bush, PropKind::Rock}) {
    auto a = BuildPropMesh(kind, 5), b = BuildPropMesh(kind, 5), c = BuildPropMesh(kind, 6);
    ArtTests::ExpectValidMesh(*a);
    ArtTests::ExpectWindingMatchesNormals(*a);
    EXPECT_LT(a->vertexCount(), 1500) << "low poly";
    // Comparing the vertices themselves shows that a seed repeats its shape exactly and that
    // another seed changes it.
    EXPECT_EQ(a->vertices(), b->vertices());
    EXPECT_NE(a->vertices(), c->vertices());
    EXPECT_NEAR(a->bounds().min().y, 0.f, 0.35f) << "stands on its origin";
  }
  EXPECT_GT(BuildTreeMesh(PropKind::Conifer, 1)->bounds().size().y, 5.f);
  // A rock is convex: every face looks away from its middle.
  auto rock = BuildRockMesh(9);
  engine::Vector3 mid = rock->bounds().center;
  const auto& v = rock->vertices();
  // The vertices are read as triangles in a row without the index list, which works only while a
  // rock's faces share no vertices.
  for (size_t i = 0; i < v.size(); i += 3)
    ASSERT_GT(glm::dot(rock->normals()[i], (v[i] + v[i + 1] + v[i + 2]) / 3.f - mid), 0.f);
}

TEST(ArtTerrainTest, scatter_keeps_props_on_dry_gentle_ground_and_thickest_in_the_forest) {
  const HeightField& f = World();
  ScatterSettings s;
  auto props = ScatterProps(f, 11, s);
  ASSERT_GT(props.size(), 100u);
  EXPECT_EQ(props.size(), ScatterProps(f, 11, s).size());
  int inForest = 0, outside = 0, inMeadow = 0;
  float forestArea = 0, otherArea = 0;
  for (const PropPlacement& p : props) {
    ASSERT_GE(p.position.y, f.waterLevel + s.dryMargin) << "no props in the water or on the sand";
    ASSERT_FLOAT_EQ(p.position.y, f.HeightAt(p.position.x, p.position.z));
    float slope = f.SlopeAt(p.position.x, p.position.z);
    // Rocks have a slope limit of their own, so the kind decides which setting applies.
    ASSERT_LE(slope, p.kind == PropKind::Rock ? s.maxRockSlope : s.maxTreeSlope);
    bool tree = p.kind == PropKind::Conifer || p.kind == PropKind::Broadleaf;
    // Bushes and rocks have been checked against the ground by now; only trees count toward the
    // density of the forest.
    if (!tree) continue;
    if (ForestAmountAt(f, p.position.x, p.position.z) > 0.9f)
      ++inForest;
    else
      ++outside;
    // Only the inner 70 percent of the meadow's radius has to be free of trees, so some may stand
    // along its rim.
    if (glm::length(engine::Vector2(p.position.x, p.position.z) - f.areas.meadowCenter) < f.areas.meadowRadius * 0.7f)
      ++inMeadow;
  }
  for (float z = 0; z < f.SizeZ(); z += 4)
    for (float x = 0; x < f.SizeX(); x += 4) (ForestAmountAt(f, x, z) > 0.9f ? forestArea : otherArea) += 16;
  EXPECT_EQ(inMeadow, 0);
  ASSERT_GT(forestArea, 0);
  // Compares trees per area, because the forest and the open ground differ in size. With 200 trees
  // on 10000 in the forest and 100 on 40000 outside, 0.02 is more than 4 * 0.0025 = 0.01 and the
  // check passes.
  EXPECT_GT(inForest / forestArea, 4 * outside / otherArea) << inForest << " in the forest, " << outside << " outside";
}

// Water darkens and clouds with depth, and each vertex carries its depth for the shore line.
TEST(ArtTerrainTest, the_water_surface_is_coloured_by_the_depth_below_it) {
  // A beach sloping down along +x: dry at x = 0, 4 m deep at x = 20.
  auto water = BuildWaterSurface({0, 0}, {20, 10}, 2.f, [](float x, float) { return x / 5.f - 0.5f; });
  ArtTests::ExpectValidMesh(*water);
  const auto& v = water->vertices();
  const auto& uv = water->uv();
  const auto& c = water->colors();
  size_t shore = 0, deep = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    // The depth grows by 1 for each 5 along x: -0.5 at x = 0, where the ground is above the water,
    // and 3.5 at x = 20.
    ASSERT_NEAR(uv[i].y, v[i].x / 5.f - 0.5f, 1e-4f) << "the depth rides in the second coordinate";
    // Both indices start at vertex 0 and move to the smallest and the largest x, the shallow and
    // the deep end of the slope.
    if (v[i].x < v[shore].x) shore = i;
    if (v[i].x > v[deep].x) deep = i;
  }
  EXPECT_LT(c[shore].a, 0.5f) << "the ground shows through the shallows";
  EXPECT_GT(c[deep].a, 0.8f);
  EXPECT_LT(c[deep].r + c[deep].g + c[deep].b, c[shore].r + c[shore].g + c[shore].b) << "deep water is darker";
}

// Where the ground stands well above the water the surface has no cells; the shore keeps its own.
TEST(ArtTerrainTest, the_water_surface_leaves_out_cells_under_dry_ground) {
  // A bank rising along +x: 1 m deep at x = 0, at the water's level at x = 2, 1 m above it at x = 4.
  auto water = BuildWaterSurface({0, 0}, {20, 10}, 2.f, [](float x, float) { return 1 - x / 2; });
  ArtTests::ExpectValidMesh(*water);
  const auto& v = water->vertices();
  float reach = 0;
  // The reach is taken from vertices that triangles use, so a vertex without a cell would not
  // count as water.
  for (std::uint32_t i : water->triangles()) reach = std::max(reach, v[i].x);
  EXPECT_EQ(reach, 4.f) << "the cells from the shore to x = 4 stay, those beyond are left out";
  EXPECT_EQ(water->triangles().size(), 2u * 5 * 2 * 3) << "two columns of five cells, two triangles each";
}
