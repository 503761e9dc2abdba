#pragma once
#include <algorithm>

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
  }
  // A sphere stays round: the largest scale axis sizes it.
  ColliderShape WorldShape(const Vector3& lossyScale) const override {
    Vector3 s = glm::abs(lossyScale);
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.radius = std::abs(radius_) * std::max({s.x, s.y, s.z});
    return shape;
  }

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
