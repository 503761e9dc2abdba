#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace Quorvane::Autoplay {

// Samples the process's resident memory and the number of live engine objects once a minute of play, so
// a long run shows whether either keeps growing after the world has filled up.
class MemoryWatch {
 public:
  struct Sample {
    int minute = 0;
    std::size_t residentBytes = 0;
    std::size_t objects = 0;
  };

  // Call once a frame with the seconds played so far; takes a sample at each whole minute.
  void Step(float playedSeconds);
  // Takes the last sample at the end of the run (if it differs from the latest minute's).
  void Finish(float playedSeconds);

  const std::vector<Sample>& Samples() const { return samples_; }
  // Lines for the autoplay report; empty before the first sample.
  std::string Describe() const;

 private:
  void Take(int minute);

  std::vector<Sample> samples_;
  int nextMinute_ = 1;
};

}  // namespace Quorvane::Autoplay
