/*
 * Stores one step length for each frame that counts as moving and turns the stored list into
 * figures on demand. AddFrame keeps just enough context to judge the next frame, Summarize works
 * everything out again from the whole list, and Report puts the result into words. Nothing here
 * trims the list, so a summary covers the object's whole history.
 */
#include "engine/render/MotionPacing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

void MotionPacing::AddFrame(const Vector3& drawnPosition, const Vector3& realPosition, float frameSeconds) {
  if (frameSeconds <= 0) return;  // the game stands still
  recentReal_.push_back(realPosition);
  // Three positions span two frames, so real positions 0, 0, 1 still count as moving although the
  // first two are equal.
  if (recentReal_.size() > 3) recentReal_.erase(recentReal_.begin());
  const bool moving = recentReal_.size() == 3 && recentReal_.front() != recentReal_.back();
  constexpr double kFrame = 1.0 / 60;
  // A step of 0.22 units in a 1/30 s frame is stored as 0.11. The first frame has no earlier drawn
  // position and stores nothing.
  if (moving && lastDrawn_) steps_.push_back(glm::length(drawnPosition - *lastDrawn_) * kFrame / frameSeconds);
  // Updated on resting frames too, so the first step after a rest is measured from the frame just
  // before it.
  lastDrawn_ = drawnPosition;
}

MotionPacing::Summary MotionPacing::Summarize() const {
  Summary s;
  s.movingFrames = steps_.size();
  if (steps_.empty()) return s;
  double sum = 0;
  for (double step : steps_) sum += step;
  s.meanStep = sum / static_cast<double>(steps_.size());
  // Lengths cannot be negative, so a mean of 0 means the drawn object never moved; the percentages
  // stay 0 instead of dividing by it.
  if (s.meanStep <= 0) return s;
  double worst = 0;
  for (double step : steps_) worst = std::max(worst, std::abs(step - s.meanStep));
  s.worstDeviationPercent = 100 * worst / s.meanStep;

  std::vector<double> sorted = steps_;
  // Works on a copy because nth_element reorders its input, and the pairs below need the steps in
  // frame order.
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2), sorted.end());
  const double slowest = sorted[sorted.size() / 2] / 4;
  double squares = 0;
  std::size_t pairs = 0;
  for (std::size_t i = 1; i < steps_.size(); ++i) {
    const double a = steps_[i - 1], b = steps_[i];
    // Skipped only when both steps are slow: with a median of 0.12 the limit is 0.03, so 0.01 to
    // 0.02 is left out while 0.12 to 0 still counts.
    if (std::max(a, b) < slowest) continue;
    // Steps of 0.10 and 0.12 differ by 0.02 around a mean of 0.11, a change of about 18.2 %.
    const double change = 100 * std::abs(b - a) / ((a + b) / 2);
    squares += change * change;
    s.worstChangePercent = std::max(s.worstChangePercent, change);
    ++pairs;
  }
  if (pairs) s.changeRmsPercent = std::sqrt(squares / static_cast<double>(pairs));
  return s;
}

std::string MotionPacing::Report(const std::string& what) const {
  const Summary s = Summarize();
  if (s.movingFrames == 0) return "motion pacing: " + what + " did not move";
  char line[256];
  std::snprintf(line, sizeof line,
                "motion pacing: %s's drawn step %.4f units a 60 Hz frame, changing %.1f %% from frame to frame "
                "(worst %.1f %%) over %zu moving frames",
                what.c_str(), s.meanStep, s.changeRmsPercent, s.worstChangePercent, s.movingFrames);
  return line;
}

}  // namespace engine
