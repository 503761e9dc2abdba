#pragma once
#include <chrono>

namespace engine {

// Wall-clock date and time (used for things like a prize that comes back after an hour). Tests install a
// ManualClock so the date is theirs to set.
class Clock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  virtual ~Clock() = default;
  virtual TimePoint Now() const = 0;

  static const Clock& Current();
  // Installs a clock; nullptr restores the system clock. The caller keeps ownership.
  static void Set(const Clock* clock);
};

class SystemClock final : public Clock {
 public:
  TimePoint Now() const override { return std::chrono::system_clock::now(); }
};

class ManualClock final : public Clock {
 public:
  explicit ManualClock(TimePoint start = TimePoint{}) : now_(start) {}
  TimePoint Now() const override { return now_; }
  void SetNow(TimePoint t) { now_ = t; }
  void Advance(std::chrono::seconds s) { now_ += s; }

 private:
  TimePoint now_;
};

}  // namespace engine
