/*
 * Stores joint settings and tells the current PhysicsSystem when the joint is enabled, disabled or
 * edited. The setters build nothing themselves: each stores its value and then calls
 * SettingsChanged.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void Joint::SetConnectedBody(Rigidbody* body) {
  connectedBody_ = body;
  SettingsChanged();
}

void Joint::SetAnchor(const Vector3& anchor) {
  anchor_ = anchor;
  SettingsChanged();
}

// Leaves the automatic flag as it is, so a caller who wants this value kept must also turn the
// automatic anchor off.
void Joint::SetConnectedAnchor(const Vector3& anchor) {
  connectedAnchor_ = anchor;
  SettingsChanged();
}

void Joint::SetAutoConfigureConnectedAnchor(bool automatic) {
  autoConfigureConnectedAnchor_ = automatic;
  SettingsChanged();
}

void Joint::OnEnable() {
  if (PhysicsSystem* physics = PhysicsSystem::Current()) physics->Register(this);
}

void Joint::OnDisable() {
  if (PhysicsSystem* physics = PhysicsSystem::Current()) physics->Unregister(this);
}

void Joint::SettingsChanged() {
  // Edits to an inactive joint are just stored; OnEnable registers it with them in place.
  if (!isActiveAndEnabled()) return;
  if (PhysicsSystem* physics = PhysicsSystem::Current()) physics->JointChanged(this);
}

}  // namespace engine
