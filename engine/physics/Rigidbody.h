#pragma once
#include "engine/core/Component.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class PhysicsSystem;

// Freeze flags of a Rigidbody, combined with |.
struct RigidbodyConstraints {
  static constexpr int None = 0;
  static constexpr int FreezePositionX = 1 << 1;
  static constexpr int FreezePositionY = 1 << 2;
  static constexpr int FreezePositionZ = 1 << 3;
  static constexpr int FreezeRotationX = 1 << 4;
  static constexpr int FreezeRotationY = 1 << 5;
  static constexpr int FreezeRotationZ = 1 << 6;
  static constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
  static constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
  static constexpr int FreezeAll = FreezePosition | FreezeRotation;
};

// A body moved by the physics world. Its colliders are those on its object and on children without a
// Rigidbody of their own. Each fixed step a dynamic body writes its pose to the transform; moving the
// transform from code teleports it. A kinematic body follows its transform (or MovePosition/MoveRotation)
// and pushes dynamic bodies out of its way without being pushed.
//
// Units: kilograms, metres per second, radians per second for angular velocity.
class Rigidbody : public Component {
 public:
  Vector3 velocity() const;
  void SetVelocity(const Vector3& velocity);
  Vector3 angularVelocity() const;
  void SetAngularVelocity(const Vector3& velocity);
  float mass() const { return mass_; }
  void SetMass(float mass);  // values below 1e-7 are taken as 1e-7
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool useGravity);
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  int constraints() const { return constraints_; }
  void SetConstraints(int constraints);
  bool freezeRotation() const {
    return (constraints_ & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation;
  }
  void SetFreezeRotation(bool freeze);

  // The body's pose in the physics world (the transform's after each step).
  Vector3 position() const;
  void SetPosition(const Vector3& position);  // teleports
  Quaternion rotation() const;
  void SetRotation(const Quaternion& rotation);  // teleports

  // Acts at the centre of the body. Ignored while kinematic.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  // Moves the body to the pose by the next physics step: kinematic bodies sweep there, dynamic ones jump.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);
  bool IsSleeping() const;
  void WakeUp();

  // For a kinematic body nothing is near: while held, the physics leaves it where it last was, asleep, as its
  // transform moves on, so that it costs the steps nothing. Once let go it is placed at its transform at the
  // next step at once (a jump, not a sweep through what lies between). No effect on a dynamic body.
  bool poseHeld() const { return poseHeld_; }
  void SetPoseHeld(bool held) { poseHeld_ = held; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem;
  PhysicsSystem* System() const;

  float mass_ = 1;
  bool isKinematic_ = false;
  bool poseHeld_ = false;
  bool useGravity_ = true;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  int constraints_ = RigidbodyConstraints::None;
};

}  // namespace engine
