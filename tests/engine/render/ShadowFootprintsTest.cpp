#include <gtest/gtest.h>

#include "engine/render/ShadowFootprints.h"

using namespace engine;

namespace {

// A 2x2 patch of ground, thin, centred at (x, height, z).
Bounds Patch(float x, float z, float height = 0) { return Bounds({x, height, z}, {2, 0.2f, 2}); }

}  // namespace

TEST(ShadowFootprintsTest, a_caster_shades_the_ground_it_stands_on_and_along_the_light_as_far_as_its_top_reaches) {
  // A post 2 high on flat ground; the light travels down at 45 degrees toward +x, so its shadow runs from
  // under it to x = 2.5 (the far side of its top).
  ShadowFootprints footprints;
  footprints.Add(Bounds({0, 1, 0}, {1, 2, 1}), {1, -1, 0});
  struct Case {
    const char* where;
    Bounds ground;
    bool shaded;
  } cases[] = {
      {"under it", Patch(0, 0), true},
      {"beside it along the light", Patch(2, 0), true},
      {"on the sun's side", Patch(-3, 0), false},
      {"beyond the end of its shadow", Patch(5, 0), false},
      {"as far off, in a hollow 3 below", Patch(5, 0, -3), true},
      {"to the side of the light's path", Patch(0, 3), false},
  };
  for (const Case& c : cases) EXPECT_EQ(footprints.Touch(c.ground), c.shaded) << c.where;
}

TEST(ShadowFootprintsTest, an_overhead_sun_shades_only_below_and_near_keeps_the_footprints_that_touch) {
  ShadowFootprints footprints, near;
  footprints.Add(Bounds({0, 1, 0}, {1, 2, 1}), {0, -1, 0});
  footprints.Add(Bounds({20, 1, 0}, {1, 2, 1}), {0, -1, 0});
  EXPECT_TRUE(footprints.Touch(Patch(20, 0)));
  EXPECT_FALSE(footprints.Touch(Patch(2, 0)));
  footprints.Near(Bounds({0, 0, 0}, {8, 1, 8}), near);
  EXPECT_TRUE(near.Touch(Patch(0, 0)));
  EXPECT_FALSE(near.Touch(Patch(20, 0)));
  footprints.Clear();
  EXPECT_TRUE(footprints.empty());
  EXPECT_FALSE(footprints.Touch(Patch(0, 0)));
}
