/*
 * Checks the table of quality levels: the built-in ones, switching between them with a change
 * event, and the checks made on a custom list.
 */
#include <gtest/gtest.h>

#include "engine/platform/QualitySettings.h"

namespace engine {
namespace {

TEST(QualitySettings, DefaultLevelsAreNamedAndGrowFiner) {
  QualitySettings quality;
  EXPECT_EQ(quality.Names(), (std::vector<std::string>{"Low", "Medium", "High"}));
  EXPECT_EQ(quality.Level(), QualitySettings::kDefaultLevel);
  for (int i = 1; i < quality.Count(); ++i)
    EXPECT_GT(quality.At(i).render.drawDistance, quality.At(i - 1).render.drawDistance);
  EXPECT_FALSE(quality.At(0).render.shadows);
  EXPECT_TRUE(quality.At(2).render.shadows);
}

TEST(QualitySettings, SetLevelClampsAndNotifiesOnlyOnAChange) {
  QualitySettings quality;
  std::vector<int> changes;
  quality.LevelChanged.Add([&](int level) { changes.push_back(level); });
  // From the default level, the first 2 is a change and the repeat is silent. Then 0 notifies, -1
  // clamps to the 0 already set and is silent, 7 clamps to 2, and 1 follows: four notices for six
  // calls.
  struct Case {
    int requested, expected;
  } cases[] = {{2, 2}, {2, 2}, {0, 0}, {-1, 0}, {7, 2}, {1, 1}};
  for (const auto& c : cases) {
    quality.SetLevel(c.requested);
    EXPECT_EQ(quality.Level(), c.expected) << c.requested;
    // Comparing addresses shows that Render() refers to the current level's own entry in the
    // table, not to a copy.
    EXPECT_EQ(&quality.Render(), &quality.At(c.expected).render);
  }
  EXPECT_EQ(changes, (std::vector<int>{2, 0, 2, 1}));
}

TEST(QualitySettings, CustomLevelsAreCheckedWhenMade) {
  QualitySettings four({{"VeryLow", {}}, {"Low", {}}, {"High", {}}, {"Ultra", {}}}, 3);
  EXPECT_EQ(four.Count(), 4);
  EXPECT_EQ(four.Level(), 3);
  // A list needs at least one level, and no name may occur twice.
  EXPECT_THROW(QualitySettings({}, 0), std::invalid_argument);
  EXPECT_THROW(QualitySettings({{"Low", {}}, {"Low", {}}}, 0), std::invalid_argument);
}

}  // namespace
}  // namespace engine
