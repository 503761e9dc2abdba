/*
 * Decides whether an object stands in a sight line and draws its renderers at an eased alpha.
 * Enabled components add themselves to a shared list, which a caller walks through All, asking
 * Blocks and then passing the wanted alpha to FadeToward. Blocks goes from cheap to costly:
 * distance to the line first, then the combined bounds, then the box test. Disabling takes the
 * object off the list and restores full alpha.
 */
#include "game/FadeWhenBlockingView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace Quorvane::Game {
namespace {

// A function-local static is built on first use, so the list exists however early a component is
// enabled. All hands out this same vector: enabling or disabling a component while looping over it
// invalidates the iterators.
std::vector<FadeWhenBlockingView*>& Registry() {
  static std::vector<FadeWhenBlockingView*> all;
  return all;
}

// Whether the segment a-b meets the box (slab test).
bool SegmentHitsBox(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& lo,
                    const engine::Vector3& hi) {
  // The part of the segment inside all slabs so far, as fractions from a to b; starting at 0 and 1
  // excludes hits beyond either end. Going from 0 to 10 on x with the box at 4..6 gives 0.4..0.6.
  // If y then gives 0.8..0.9, enter 0.8 exceeds leave 0.6 and the segment misses.
  float enter = 0, leave = 1;
  for (int axis = 0; axis < 3; ++axis) {
    const float d = b[axis] - a[axis];
    // Parallel to this slab: dividing by d would blow up, so the segment passes only if it already
    // lies between the two planes.
    if (std::abs(d) < 1e-6f) {
      if (a[axis] < lo[axis] || a[axis] > hi[axis]) return false;
      continue;
    }
    float t0 = (lo[axis] - a[axis]) / d, t1 = (hi[axis] - a[axis]) / d;
    // When the segment runs toward lower coordinates it meets the hi plane first.
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0), leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

}  // namespace

const std::vector<FadeWhenBlockingView*>& FadeWhenBlockingView::All() { return Registry(); }

void FadeWhenBlockingView::OnEnable() { Registry().push_back(this); }

void FadeWhenBlockingView::OnDisable() {
  auto& all = Registry();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
  alpha_ = 1;
  Apply();
}

bool FadeWhenBlockingView::NearLine(const engine::Vector3& eye, const engine::Vector3& to) const {
  const engine::Vector3 at = transform()->position(), line = to - eye;
  // Projects the origin onto the line and clamps to its ends. The lower limit on the squared
  // length avoids dividing by zero when eye and target coincide.
  const float t = std::clamp(glm::dot(at - eye, line) / std::max(glm::dot(line, line), 1e-6f), 0.f, 1.f);
  return glm::length(eye + line * t - at) <= kNearLine;
}

bool FadeWhenBlockingView::DrawnBounds(engine::Vector3& lo, engine::Vector3& hi) const {
  bool any = false;
  for (engine::Renderer* r :
       renderers_.Get([this] { return gameObject()->GetComponentsInChildren<engine::Renderer>(); })) {
    const engine::Bounds b = r->bounds();
    // The first renderer replaces lo and hi instead of merging with them, so the caller's starting
    // zeros do not stretch the box to the world origin.
    lo = any ? glm::min(lo, b.min()) : b.min();
    hi = any ? glm::max(hi, b.max()) : b.max();
    any = true;
  }
  return any;
}

bool FadeWhenBlockingView::Blocks(const engine::Vector3& eye, const engine::Vector3& to) const {
  return Blocks(eye, to, to);
}

bool FadeWhenBlockingView::Blocks(const engine::Vector3& eye, const engine::Vector3& to,
                                  const engine::Vector3& orTo) const {
  // Most of the world's trees stand far from the sight lines: a cheap distance test before the bounds.
  const bool nearTo = NearLine(eye, to), nearOrTo = NearLine(eye, orTo);
  if (!nearTo && !nearOrTo) return false;
  engine::Vector3 lo{0}, hi{0};
  if (!DrawnBounds(lo, hi)) return false;
  // A line that failed the distance test is not tested against the box, even when the other line
  // passed.
  return (nearTo && SegmentHitsBox(eye, to, lo, hi)) || (nearOrTo && SegmentHitsBox(eye, orTo, lo, hi));
}

void FadeWhenBlockingView::FadeToward(float alpha, float blend) {
  if (alpha_ == alpha) return;  // settled: nothing to redraw differently
  // Covers a share of the remaining gap: from 1 toward 0.2 with blend 0.5 the alpha becomes 0.6,
  // then 0.4. Such steps keep shrinking, so the snap below is also what lets the settled test
  // above succeed.
  const float next = alpha_ + (alpha - alpha_) * std::clamp(blend, 0.f, 1.f);
  // Snap the last thousandth, so a body seen whole again goes back to opaque drawing.
  alpha_ = std::abs(next - alpha) < 1e-3f ? alpha : next;
  Apply();
}

void FadeWhenBlockingView::Apply() const {
  // Inactive children are included, so one that is hidden during a fade is not left at an older
  // alpha.
  const auto& renderers =
      fadedRenderers_.Get([this] { return gameObject()->GetComponentsInChildren<engine::Renderer>(true); });
  for (engine::Renderer* r : renderers) r->SetFade(alpha_);
}

}  // namespace Quorvane::Game
