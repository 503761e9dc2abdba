#pragma once
#include "engine/core/Component.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class Rigidbody;

// Base of every collider. A collider joins the physics world while it is active and enabled: as part of the
// nearest Rigidbody on its object or a parent, or else as a static collider of its own. Disabling or
// destroying it removes it at once and sends no OnTriggerExit; its overlaps are forgotten, so enabling it
// again inside a volume gives a fresh OnTriggerEnter. Trigger volumes report overlaps and push nothing.
class Collider : public Component {
 public:
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  // Offset of the shape in the collider's local space.
  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& center);
  // The Rigidbody this collider moves with, or null for a static collider.
  Rigidbody* attachedRigidbody() const;

  // The shape in world units for a transform of the given lossy scale. Used by the physics system.
  virtual ColliderShape WorldShape(const Vector3& lossyScale) const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Call after changing anything WorldShape reads, so that the world is rebuilt before the next query.
  void ShapeChanged();

 private:
  bool isTrigger_ = false;
  Vector3 center_{0};
};

}  // namespace engine
