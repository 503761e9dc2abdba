/*
 * Keeps a capsule as local radius, height and axis, and derives the world shape from the
 * transform's scale on request. Setters store the value, then call ShapeChanged.
 */
#pragma once
#include <algorithm>

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
  }
  // End to end, caps included; never shorter than the diameter.
  float height() const { return height_; }
  void SetHeight(float height) {
    height_ = height;
    ShapeChanged();
  }
  // 0 = X, 1 = Y, 2 = Z.
  int direction() const { return direction_; }
  void SetDirection(int direction) {
    // WorldShape indexes the scale vector with this, so it must stay within 0 to 2; 5 becomes 2.
    direction_ = std::clamp(direction, 0, 2);
    ShapeChanged();
  }
  ColliderShape WorldShape(const Vector3& lossyScale) const override {
    Vector3 s = glm::abs(lossyScale);
    float along = s[direction_];
    // The modulo picks the two other axes (direction 1 reads 2 and 0). The larger scale wins,
    // since a capsule has one radius.
    float across = std::max(s[(direction_ + 1) % 3], s[(direction_ + 2) % 3]);
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.axis = direction_;
    shape.radius = std::abs(radius_) * across;
    // Radius 0.5 and height 2 along Y under scale (3, 1, 1) give radius 1.5 and height 3, not 2.
    shape.height = std::max(std::abs(height_) * along, 2 * shape.radius);
    return shape;
  }

 private:
  float radius_ = 0.5f;
  float height_ = 2;
  int direction_ = 1;
};

}  // namespace engine
