/*
 * Passes a collider's enabling, disabling and shape edits on to the current PhysicsSystem, and
 * does nothing there when none exists.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsSystem.h"

namespace engine {

void Collider::SetIsTrigger(bool trigger) {
  // An unchanged flag returns early and so causes no shape update; SetCenter has no such check.
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
  PhysicsSystem* physics = PhysicsSystem::Current();
  // Null can also mean that the collider is inactive or that no physics system exists.
  return physics && isActiveAndEnabled() ? physics->AttachedRigidbody(this) : nullptr;
}

void Collider::OnEnable() {
  if (PhysicsSystem* physics = PhysicsSystem::Current()) physics->Register(this);
}

void Collider::OnDisable() {
  if (PhysicsSystem* physics = PhysicsSystem::Current()) physics->Unregister(this);
}

void Collider::ShapeChanged() {
  // While inactive, an edit stays in the fields alone; OnEnable registers the collider later.
  if (!isActiveAndEnabled()) return;
  if (PhysicsSystem* physics = PhysicsSystem::Current()) physics->ShapeChanged(this);
}

}  // namespace engine
