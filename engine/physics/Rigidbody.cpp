/*
 * Passes requests made on a component through to its body in the physics world, with System()
 * deciding on each call whether there is a world to talk to. Settings such as mass and drag are
 * stored in fields first and then applied, so they can be changed while the component is disabled.
 * Velocities have no field here: without a system they read as zero and writes to them are
 * dropped. Poses fall back to the transform instead.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/physics/PhysicsSystem.h"

namespace engine {
namespace {
constexpr float kMinMass = 1e-7f;
}

// Null when the component is inactive or disabled, or when no system is current, so callers test
// the result before each use.
PhysicsSystem* Rigidbody::System() const { return isActiveAndEnabled() ? PhysicsSystem::Current() : nullptr; }

Vector3 Rigidbody::velocity() const {
  PhysicsSystem* physics = System();
  return physics ? physics->world().Velocity(physics->BodyOf(this)) : Vector3(0);
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
  if (PhysicsSystem* physics = System()) physics->world().SetVelocity(physics->BodyOf(this), velocity);
}

Vector3 Rigidbody::angularVelocity() const {
  PhysicsSystem* physics = System();
  return physics ? physics->world().AngularVelocity(physics->BodyOf(this)) : Vector3(0);
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
  if (PhysicsSystem* physics = System()) physics->world().SetAngularVelocity(physics->BodyOf(this), velocity);
}

void Rigidbody::SetMass(float mass) {
  // Stored before ApplySettings, which is handed only the component. SetMass(0) keeps 1e-7, so the
  // mass stays above zero.
  mass_ = std::max(mass, kMinMass);
  if (PhysicsSystem* physics = System()) physics->ApplySettings(this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  if (PhysicsSystem* physics = System()) physics->ApplySettings(this);
}

void Rigidbody::SetUseGravity(bool useGravity) {
  useGravity_ = useGravity;
  if (PhysicsSystem* physics = System()) physics->ApplySettings(this);
}

void Rigidbody::SetDrag(float drag) {
  drag_ = std::max(drag, 0.f);
  if (PhysicsSystem* physics = System()) physics->ApplySettings(this);
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = std::max(drag, 0.f);
  if (PhysicsSystem* physics = System()) physics->ApplySettings(this);
}

void Rigidbody::SetConstraints(int constraints) {
  // Drops bits outside the six flags: FreezeAll is 126, so 129 (bits 0 and 7) becomes 0.
  constraints_ = constraints & RigidbodyConstraints::FreezeAll;
  if (PhysicsSystem* physics = System()) physics->ApplySettings(this);
}

void Rigidbody::SetFreezeRotation(bool freeze) {
  // Touches only the rotation bits (112). From 18 (X position and X rotation), true gives 114 and
  // false gives 2, which also clears the single axis set earlier.
  SetConstraints(freeze ? constraints_ | RigidbodyConstraints::FreezeRotation
                        : constraints_ & ~RigidbodyConstraints::FreezeRotation);
}

Vector3 Rigidbody::position() const {
  PhysicsSystem* physics = System();
  return physics ? physics->world().GetPose(physics->BodyOf(this)).position : transform()->position();
}

void Rigidbody::SetPosition(const Vector3& position) {
  transform()->SetPosition(position);  // the next step pushes the moved transform into the world
  if (PhysicsSystem* physics = System()) {
    auto id = physics->BodyOf(this);
    // Teleport takes a whole pose, so the body's present rotation is passed back with the new
    // position.
    physics->world().Teleport(id, {position, physics->world().GetPose(id).rotation});
  }
}

Quaternion Rigidbody::rotation() const {
  PhysicsSystem* physics = System();
  return physics ? physics->world().GetPose(physics->BodyOf(this)).rotation : transform()->rotation();
}

void Rigidbody::SetRotation(const Quaternion& rotation) {
  transform()->SetRotation(rotation);
  if (PhysicsSystem* physics = System()) {
    auto id = physics->BodyOf(this);
    physics->world().Teleport(id, {physics->world().GetPose(id).position, rotation});
  }
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (PhysicsSystem* physics = System()) physics->world().AddForce(physics->BodyOf(this), force, mode);
}

// Turns the force from body axes to world axes: with the body rotated 90 degrees about +Y, (0, 0,
// 1) is applied as (1, 0, 0).
void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (PhysicsSystem* physics = System()) physics->world().AddTorque(physics->BodyOf(this), torque, mode);
}

void Rigidbody::MovePosition(const Vector3& position) {
  // nullopt marks the half of the pose that this call leaves open. Without a system the request is
  // dropped, whereas SetPosition still moves the transform.
  if (PhysicsSystem* physics = System()) physics->RequestMove(this, position, std::nullopt);
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
  if (PhysicsSystem* physics = System()) physics->RequestMove(this, std::nullopt, glm::normalize(rotation));
}

bool Rigidbody::IsSleeping() const {
  PhysicsSystem* physics = System();
  return physics && physics->world().IsSleeping(physics->BodyOf(this));
}

void Rigidbody::WakeUp() {
  if (PhysicsSystem* physics = System()) physics->world().WakeUp(physics->BodyOf(this));
}

void Rigidbody::OnEnable() {
  // Asks Current() directly, so registering does not depend on what isActiveAndEnabled() reports
  // during the callback.
  if (PhysicsSystem* physics = PhysicsSystem::Current()) physics->Register(this);
}

void Rigidbody::OnDisable() {
  if (PhysicsSystem* physics = PhysicsSystem::Current()) physics->Unregister(this);
}

}  // namespace engine
