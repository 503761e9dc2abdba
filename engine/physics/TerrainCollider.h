#pragma once
#include <utility>

#include "engine/physics/Collider.h"
#include "engine/physics/HeightField.h"

namespace engine {

// Ground from a height field whose origin corner sits at the transform's position. Only the transform's
// vertical scale applies (to the heights); the field's own size sets its extent. Terrains are expected to
// lie flat: navigation bakes them unrotated.
class TerrainCollider : public Collider {
 public:
  const HeightField& heightField() const { return field_; }
  void SetHeightField(HeightField field) {
    field_ = std::move(field);
    ShapeChanged();
  }
  ColliderShape WorldShape(const Vector3& lossyScale) const override {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::HeightField;
    shape.heightField = &field_;
    shape.heightScale = lossyScale.y;
    return shape;
  }

 private:
  HeightField field_;
};

}  // namespace engine
