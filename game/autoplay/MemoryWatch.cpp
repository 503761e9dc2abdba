/*
 * Collects memory and object-count samples by minute of play and turns them into report text. Step
 * and Finish both record through Take, and Describe only reads the list. Samples are appended in
 * minute order, which lets Describe treat the front as the start and the back as the end.
 */
#include "game/autoplay/MemoryWatch.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/ObjectCount.h"
#include "engine/platform/ProcessMemory.h"

namespace Quorvane::Autoplay {

namespace {

constexpr size_t kMaxListed = 12;  // minutes listed in the report, spread over the run

std::string Megabytes(std::size_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
  return text;
}

std::string Minute(int minute) { return std::to_string(minute) + ":00"; }

}  // namespace

// The loop catches up when one call crosses several minutes: a jump from 50 to 130 seconds takes
// minutes 1 and 2 at once, with readings made back to back.
void MemoryWatch::Step(float playedSeconds) {
  while (playedSeconds >= static_cast<float>(nextMinute_) * 60.f) Take(nextMinute_++);
}

void MemoryWatch::Finish(float playedSeconds) {
  Step(playedSeconds);
  const int minute = static_cast<int>(playedSeconds / 60.f);
  // A run of 150 seconds already got its minute 2 sample from Step, so nothing is added. A run of
  // 40 seconds has no sample yet and gets one for minute 0.
  if (samples_.empty() || samples_.back().minute != minute) Take(minute);
}

void MemoryWatch::Take(int minute) {
  samples_.push_back({minute, engine::ResidentMemoryBytes(), engine::LiveObjectCount()});
}

std::string MemoryWatch::Describe() const {
  if (samples_.empty()) return {};
  const Sample& first = samples_.front();
  const Sample& last = samples_.back();
  std::string out = Megabytes(first.residentBytes) + ", " + std::to_string(first.objects) + " objects after " +
                    Minute(first.minute) + "; " + Megabytes(last.residentBytes) + ", " + std::to_string(last.objects) +
                    " objects at the end";
  if (samples_.size() > 2) {
    // The range after the first minute, when the world has filled up: a steady run stays within it.
    auto later = std::vector<Sample>(samples_.begin() + 1, samples_.end());
    auto [lowMem, highMem] = std::minmax_element(later.begin(), later.end(),
                                                 [](auto& a, auto& b) { return a.residentBytes < b.residentBytes; });
    auto [lowObj, highObj] =
        std::minmax_element(later.begin(), later.end(), [](auto& a, auto& b) { return a.objects < b.objects; });
    out += "\n                   from minute 2 on: " + Megabytes(lowMem->residentBytes) + " to " +
           Megabytes(highMem->residentBytes) + ", " + std::to_string(lowObj->objects) + " to " +
           std::to_string(highObj->objects) + " objects";
    out += "\n                   by minute (memory, objects):";
    // Rounds up so that the stride keeps within kMaxListed entries: 30 samples give 41 / 12 = 3,
    // which lists indices 0, 3, up to 27.
    const size_t step = std::max<size_t>(1, (samples_.size() + kMaxListed - 1) / kMaxListed);
    for (size_t i = 0; i < samples_.size(); i += step)
      out += " " + Minute(samples_[i].minute) + " " + Megabytes(samples_[i].residentBytes) + " " +
             std::to_string(samples_[i].objects) + ";";
    // The stride can pass over the final sample, as with index 29 in that case, so it is appended
    // here.
    if ((samples_.size() - 1) % step != 0) out += " " + Minute(last.minute) + " " + Megabytes(last.residentBytes) + ";";
    // Drops the semicolon left after the last entry.
    out.pop_back();
  }
  return out;
}

}  // namespace Quorvane::Autoplay
