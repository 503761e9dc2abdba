/*
 * Feeds MemoryWatch made-up play times instead of running the game, and checks which minutes it
 * samples and that the samples follow the number of live objects.
 */
#include "game/autoplay/MemoryWatch.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Object.h"

namespace Quorvane::Autoplay {
namespace {

std::vector<int> Minutes(const MemoryWatch& watch) {
  std::vector<int> minutes;
  for (const auto& s : watch.Samples()) minutes.push_back(s.minute);
  return minutes;
}

TEST(MemoryWatch, SamplesEachWholeMinuteAndTheEndOnce) {
  MemoryWatch watch;
  EXPECT_TRUE(watch.Describe().empty());
  for (float t = 0; t <= 185.f; t += 1.f / 60.f) watch.Step(t);
  EXPECT_EQ(Minutes(watch), (std::vector<int>{1, 2, 3}));
  watch.Finish(185.f);  // still minute 3: no second sample of it
  EXPECT_EQ(Minutes(watch), (std::vector<int>{1, 2, 3}));

  MemoryWatch jumped;
  // 150 / 60 is 2.5, so minutes 1 and 2 are complete and each gets its own sample.
  jumped.Finish(150.f);  // a long frame crosses two minutes at once
  EXPECT_EQ(Minutes(jumped), (std::vector<int>{1, 2}));
}

TEST(MemoryWatch, CountsLiveObjectsAndResidentMemory) {
  MemoryWatch watch;
  watch.Step(60.f);
  {
    // The block ends these objects' lives before the sample at 180 s, so only the middle one
    // counts them.
    std::vector<engine::Object> more(50);
    watch.Step(120.f);
  }
  watch.Step(180.f);
  const auto& s = watch.Samples();
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[1].objects, s[0].objects + 50);
  EXPECT_EQ(s[2].objects, s[0].objects);
  EXPECT_GT(s[0].residentBytes, 0u);
  EXPECT_NE(watch.Describe().find("from minute 2 on"), std::string::npos);
}

}  // namespace
}  // namespace Quorvane::Autoplay
