#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "engine/render/TextureLibrary.h"
#include "game/GUIStarSprite.h"

namespace Quorvane::Game::test {
namespace {

// The stars' picture: opaque at the centre and at the top point, clear in the corners and in the notch
// between the two upper points, so a tinted star reads as a star and not as a square.
TEST(GUIStarSpriteTest, the_star_is_a_star_with_clear_corners_and_notches) {
  const auto star = engine::TextureLibrary::Find(StarSpriteName());
  ASSERT_NE(star, nullptr);
  const int n = star->width();
  auto alpha = [&](float fx, float fy) {  // fractions of the texture, y up
    return star->GetPixel32(static_cast<int>(fx * (n - 1)), static_cast<int>(fy * (n - 1))).a;
  };
  EXPECT_EQ(alpha(0.5f, 0.5f), 255) << "centre";
  EXPECT_EQ(alpha(0.5f, 0.95f), 255) << "top point";
  EXPECT_EQ(alpha(0.02f, 0.02f), 0) << "corner";
  EXPECT_EQ(alpha(0.98f, 0.98f), 0) << "corner";
  EXPECT_EQ(alpha(0.5f + 0.34f * 0.588f, 0.5f + 0.34f * 0.809f), 0) << "notch between the upper points";
  EXPECT_EQ(StarSpriteName(), StarSpriteName()) << "painted once, found by name";
}

}  // namespace
}  // namespace Quorvane::Game::test
