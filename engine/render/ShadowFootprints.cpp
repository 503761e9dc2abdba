#include "engine/render/ShadowFootprints.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool ShadowFootprints::Touches(const Footprint& f, const Bounds& box) {
  // Each point of the caster throws its shadow along the light: the shadow meets the box where the ray from
  // the caster's centre crosses the box grown by the caster's half size. Clip the ray against its slabs.
  const Vector3 lo = box.min() - f.half, hi = box.max() + f.half;
  float enter = 0, leave = 1e30f;
  for (int axis = 0; axis < 3; ++axis) {
    const float start = f.centre[axis], step = f.light[axis];
    if (std::abs(step) < 1e-6f) {
      if (start < lo[axis] || start > hi[axis]) return false;
      continue;
    }
    float t0 = (lo[axis] - start) / step, t1 = (hi[axis] - start) / step;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0), leave = std::min(leave, t1);
  }
  return enter <= leave;
}

bool ShadowFootprints::Touch(const Bounds& box) const {
  return std::any_of(footprints_.begin(), footprints_.end(), [&](const Footprint& f) { return Touches(f, box); });
}

void ShadowFootprints::Near(const Bounds& box, ShadowFootprints& near) const {
  near.Clear();
  for (const Footprint& f : footprints_)
    if (Touches(f, box)) near.footprints_.push_back(f);
}

}  // namespace engine
