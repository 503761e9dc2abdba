/*
 * Checks the summary of frame times: the first frames, as many as the constructor is told, are
 * left out, and the rest give averages, a 99th percentile, the worst frame and a text report. The
 * expected values are worked out by hand from a small set of frames.
 */
#include <gtest/gtest.h>

#include "engine/render/FrameTimeStats.h"

using engine::FrameTimeStats;

namespace {

TEST(FrameTimeStatsTest, warm_up_frames_are_left_out_and_the_rest_summed_up) {
  FrameTimeStats stats(2);
  stats.AddFrame({.wallSeconds = 1.0, .cpuSeconds = 1.0, .drawCalls = 9000});  // the scene loading
  stats.AddFrame({.wallSeconds = 0.5, .cpuSeconds = 0.5});
  // 100 frames: 98 of 10 ms, one of 20 ms, one of 50 ms.
  const FrameTimeStats::Frame usual{.wallSeconds = 0.010,
                                    .cpuSeconds = 0.015,
                                    .drawSeconds = 0.004,
                                    .presentSeconds = 0.005,
                                    .drawCalls = 100,
                                    .triangles = 20000};
  for (int i = 0; i < 98; ++i) stats.AddFrame(usual);
  // Only the times change for the slow frames, so drawing and present keep the same averages as in
  // the usual frame.
  FrameTimeStats::Frame slow = usual;
  slow.wallSeconds = 0.020, slow.cpuSeconds = 0.030;
  stats.AddFrame(slow);
  slow.wallSeconds = 0.050, slow.cpuSeconds = 0.060, slow.drawCalls = 300;
  stats.AddFrame(slow);
  // The wall times add up to 98 x 10 + 20 + 50 = 1050 ms, so the average is 10.5 ms and the rate
  // 100 / 1.05 = 95.2 fps. Draw calls average (99 x 100 + 300) / 100 = 102. The rest in the report
  // is 10.5 - 4 - 5 = 1.5 ms.
  FrameTimeStats::Summary s = stats.Summarize();
  EXPECT_EQ(s.frames, 100u);
  EXPECT_NEAR(s.averageMs, 10.5, 1e-9);
  EXPECT_NEAR(s.fps, 100 / 1.05, 1e-9);
  EXPECT_NEAR(s.percentile99Ms, 20, 1e-9) << "99 of the 100 frames took at most 20 ms";
  EXPECT_NEAR(s.worstMs, 50, 1e-9);
  EXPECT_NEAR(s.cpuMsPerFrame, (98 * 15 + 30 + 60) / 100.0, 1e-9);
  EXPECT_NEAR(s.drawCalls, 102, 1e-9);
  EXPECT_EQ(
      stats.Report(),
      "frame times: 100 frames, average 10.50 ms (95.2 fps), 99% under 20.00 ms, worst 50.00 ms, CPU 15.60 ms per "
      "frame\n"
      "frame parts: drawing 4.00 ms, present 5.00 ms, the rest (events, game) 1.50 ms; 102 draw calls, 20000 "
      "triangles per frame");
}

TEST(FrameTimeStatsTest, a_run_shorter_than_the_warm_up_says_so_instead_of_dividing_by_zero) {
  FrameTimeStats stats(30);
  // Exactly as many frames as the warm-up takes, the largest run that still leaves nothing to sum
  // up.
  for (int i = 0; i < 30; ++i) stats.AddFrame({.wallSeconds = 0.01, .cpuSeconds = 0.01});
  EXPECT_EQ(stats.Summarize().frames, 0u);
  EXPECT_EQ(stats.Summarize().fps, 0);
  EXPECT_EQ(stats.Report(), "frame times: too few frames drawn (the first 30 are left out)");
}

}  // namespace
