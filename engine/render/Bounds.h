/*
 * Keeps a box as centre and half-size and derives its corners when asked. Encapsulate works on
 * those corners and converts back through SetMinMax. A default box is a point at the origin, which
 * stays inside as the box grows, so begin with a first point or box when the origin should not
 * count.
 */
#pragma once
#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

// An axis-aligned box, by centre and half-size.
struct Bounds {
  Vector3 center{0};
  Vector3 extents{0};

  Bounds() = default;
  Bounds(const Vector3& center, const Vector3& size) : center(center), extents(size * 0.5f) {}

  Vector3 size() const { return extents * 2.f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  void SetMinMax(const Vector3& lo, const Vector3& hi) {
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
  }
  void Encapsulate(const Vector3& p) { SetMinMax(glm::min(min(), p), glm::max(max(), p)); }
  void Encapsulate(const Bounds& b) { SetMinMax(glm::min(min(), b.min()), glm::max(max(), b.max())); }
  // The amount is added to the full size: Expand(2) moves each face out by 1.
  void Expand(float amount) { extents += Vector3(amount * 0.5f); }
  bool Contains(const Vector3& p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
  }
  bool Intersects(const Bounds& b) const {
    Vector3 d = glm::abs(center - b.center), e = extents + b.extents;
    // Boxes that merely touch count as intersecting.
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
  }
  // The box around this box after a transform (all eight corners).
  Bounds Transformed(const Matrix4& m) const {
    Vector3 c = Vector3(m * Vector4(center, 1));
    Vector3 e{0};
    // Summing the absolute contributions of the three axes gives the extent of the eight corners
    // without visiting them, for an affine matrix. Extents (2, 1, 1) turned 45 degrees about z
    // give x = 0.707 * 2 + 0.707 * 1, about 2.12.
    for (int col = 0; col < 3; ++col)
      for (int row = 0; row < 3; ++row) e[row] += std::abs(m[col][row]) * extents[col];
    Bounds out;
    out.center = c;
    out.extents = e;
    return out;
  }
};

}  // namespace engine
