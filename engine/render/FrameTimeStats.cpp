/*
 * Collects per-frame timings and turns them into averages, a percentile and a text report.
 * AddFrame keeps every counted wall time, because the percentile needs the whole list, while the
 * other figures only go into running sums. Summarize works on a sorted copy, so it can be called
 * mid-run and more frames added afterwards.
 */
#include "engine/render/FrameTimeStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

// With a warm-up of 30, calls 1 to 30 return here and the 31st is the first one counted.
void FrameTimeStats::AddFrame(const Frame& f) {
  if (seen_++ < warmUp_) return;
  wall_.push_back(f.wallSeconds);
  sum_.wallSeconds += f.wallSeconds;
  sum_.cpuSeconds += f.cpuSeconds;
  sum_.drawSeconds += f.drawSeconds;
  sum_.presentSeconds += f.presentSeconds;
  sum_.drawCalls += f.drawCalls;
  sum_.triangles += f.triangles;
}

FrameTimeStats::Summary FrameTimeStats::Summarize() const {
  Summary s;
  s.frames = wall_.size();
  // No counted frames would mean dividing by zero below, so the zeroed summary goes back.
  if (wall_.empty()) return s;
  const auto n = static_cast<double>(wall_.size());
  std::vector<double> sorted = wall_;
  std::sort(sorted.begin(), sorted.end());
  // The nearest-rank 99th percentile: 99% of the frames took at most this long.
  const auto rank = static_cast<std::size_t>(std::ceil(0.99 * n));
  s.averageMs = 1000 * sum_.wallSeconds / n;
  // For 250 frames the rank is ceil(247.5) = 248, which is index 247 of the sorted times.
  s.percentile99Ms = 1000 * sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
  s.worstMs = 1000 * sorted.back();
  // Frames over total time, not the mean of per-frame rates: frames of 10 ms and 30 ms give 2 /
  // 0.04 = 50 fps.
  s.fps = sum_.wallSeconds > 0 ? n / sum_.wallSeconds : 0;
  s.cpuMsPerFrame = 1000 * sum_.cpuSeconds / n;
  s.drawMs = 1000 * sum_.drawSeconds / n;
  s.presentMs = 1000 * sum_.presentSeconds / n;
  s.drawCalls = static_cast<double>(sum_.drawCalls) / n;
  s.triangles = static_cast<double>(sum_.triangles) / n;
  return s;
}

std::string FrameTimeStats::Report() const {
  const Summary s = Summarize();
  if (s.frames == 0)
    return "frame times: too few frames drawn (the first " + std::to_string(warmUp_) + " are left out)";
  char line[512];
  std::snprintf(line, sizeof line,
                "frame times: %zu frames, average %.2f ms (%.1f fps), 99%% under %.2f ms, worst %.2f ms, "
                "CPU %.2f ms per frame\n"
                "frame parts: drawing %.2f ms, present %.2f ms, the rest (events, game) %.2f ms; "
                "%.0f draw calls, %.0f triangles per frame",
                s.frames, s.averageMs, s.fps, s.percentile99Ms, s.worstMs, s.cpuMsPerFrame, s.drawMs, s.presentMs,
                std::max(0.0, s.averageMs - s.drawMs - s.presentMs), s.drawCalls, s.triangles);
  return line;
}

// User plus system time as a running total, so the cost of one frame is the difference between two
// readings.
double FrameTimeStats::ProcessCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

}  // namespace engine
