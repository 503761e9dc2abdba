#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Frame times of a windowed run, summed up at its end: how long each frame took in real time, how much CPU
// the whole process spent on it (a software rasterizer's threads included; on a busy machine that says more
// than wall time), and where the time went. The first frames load the scene and upload meshes and glyphs,
// so they are left out.
class FrameTimeStats {
 public:
  struct Frame {
    double wallSeconds = 0;
    double cpuSeconds = 0;      // all threads of the process
    double drawSeconds = 0;     // handing the frame to the driver (the scene and the UI)
    double presentSeconds = 0;  // the swap: the driver finishes the picture and shows it
    std::uint64_t drawCalls = 0, triangles = 0;
  };
  struct Summary {
    std::size_t frames = 0;  // counted, warm-up left out
    double averageMs = 0, percentile99Ms = 0, worstMs = 0;
    double fps = 0;            // frames per second of wall time
    double cpuMsPerFrame = 0;  // all threads
    double drawMs = 0, presentMs = 0;
    double drawCalls = 0, triangles = 0;  // per frame
  };

  explicit FrameTimeStats(std::size_t warmUpFrames = 30) : warmUp_(warmUpFrames) {}

  void AddFrame(const Frame& frame);
  Summary Summarize() const;
  // Two lines: the frame times ("frame times: 600 frames, average 14.20 ms (70.4 fps), 99% under 18.10 ms,
  // worst 25.30 ms, CPU 24.10 ms per frame") and where they went; says so when too few frames were drawn.
  std::string Report() const;

  // CPU seconds used so far by every thread of this process.
  static double ProcessCpuSeconds();

 private:
  std::size_t warmUp_;
  std::size_t seen_ = 0;
  std::vector<double> wall_;
  Frame sum_;
};

}  // namespace engine
