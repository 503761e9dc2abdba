/*
 * Stores a line's points and derives its world positions and bounds from them on each call, so a
 * moved transform shows up without any update step.
 */
#include "engine/render/LineRenderer.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
  // A negative count empties the line; points that remain keep their values.
  points_.resize(count < 0 ? 0 : static_cast<size_t>(count), Vector3(0));
}

void LineRenderer::SetPosition(int index, const Vector3& p) {
  if (index < 0 || index >= positionCount()) {
    Log::Error("LineRenderer.SetPosition: index " + std::to_string(index) + " is out of range (" +
               std::to_string(positionCount()) + " points)");
    return;
  }
  points_[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
  // Unlike SetPosition, a bad index is not logged here and reads as the origin.
  if (index < 0 || index >= positionCount()) return Vector3(0);
  return points_[static_cast<size_t>(index)];
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
  if (useWorldSpace_) return points_;
  std::vector<Vector3> out;
  out.reserve(points_.size());
  for (const Vector3& p : points_) out.push_back(transform()->TransformPoint(p));
  return out;
}

Bounds LineRenderer::bounds() const {
  std::vector<Vector3> pts = WorldPositions();
  if (pts.empty()) return Bounds(transform()->position(), Vector3(0));
  // Starting from the first point keeps the world origin out of the box unless the line reaches
  // it.
  Bounds b(pts[0], Vector3(0));
  for (const Vector3& p : pts) b.Encapsulate(p);
  // Width runs between the two end values, so the larger one covers the whole ribbon.
  b.Expand(std::max(startWidth_, endWidth_));
  return b;
}

}  // namespace engine
