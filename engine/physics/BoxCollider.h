/*
 * Keeps a box as local edge lengths and derives its world half extents on request; a resize is
 * announced through ShapeChanged.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  Vector3 size() const { return size_; }  // full edge lengths in local units
  void SetSize(const Vector3& size) {
    size_ = size;
    ShapeChanged();
  }
  ColliderShape WorldShape(const Vector3& lossyScale) const override {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    // The absolute value keeps mirrored scales positive: size 2 under scale -3 gives 3.
    s.halfExtents = glm::abs(size_ * lossyScale) * 0.5f;
    return s;
  }

 private:
  Vector3 size_{1};
};

}  // namespace engine
