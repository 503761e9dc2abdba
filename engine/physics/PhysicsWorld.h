#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/physics/ColliderShape.h"

namespace engine {

// The physics simulation of one engine, in engine types only (Bullet stays inside the .cpp). The physics
// system maps Rigidbody and Collider components onto it; tests may drive it directly.
//
// A body is one rigid placement with a set of shapes. A Rigidbody becomes a Dynamic or Kinematic body
// holding its own and its children's colliders; a collider without a Rigidbody above it becomes a Static
// body of its own. Solid shapes of a body collide as one compound; trigger shapes are separate volumes
// that follow the body and never push anything.
//
// Units: metres, seconds, kilograms; gravity -9.81 along Y.
class PhysicsWorld {
 public:
  enum class BodyType { Static, Kinematic, Dynamic };
  using BodyId = std::uint32_t;   // 0 is never a body
  using JointId = std::uint32_t;  // 0 is never a joint
  static constexpr int kLayerCount = 32;
  static constexpr std::uint32_t kAllLayers = 0xffffffffu;

  struct ShapeSpec {
    ColliderShape shape;
    Pose local;                    // relative to the body's pose
    std::uint64_t colliderId = 0;  // reported back by queries and trigger pairs
    int layer = 0;                 // 0..31, tested against query masks and the collision matrix
    bool isTrigger = false;
  };

  struct BodySpec {
    BodyType type = BodyType::Static;
    Pose pose;
    float mass = 1;
    int layer = 0;  // layer of the body's solid shapes for collision filtering
    bool useGravity = true;
    std::vector<ShapeSpec> shapes;
  };

  // Which rotation and position axes the solver may change (freeze flags of a Rigidbody).
  struct AxisLocks {
    bool positionX = false, positionY = false, positionZ = false;
    bool rotationX = false, rotationY = false, rotationZ = false;
  };

  enum class JointKind { Fixed, Hinge };
  struct JointSpec {
    JointKind kind = JointKind::Fixed;
    BodyId body = 0;                           // the body carrying the joint
    BodyId connectedBody = 0;                  // 0 connects to the world
    Vector3 anchor{0};                         // in the body's local space
    Vector3 connectedAnchor{0};                // in the connected body's local space (world space without one)
    bool autoConfigureConnectedAnchor = true;  // derive connectedAnchor so both anchors meet now
    Vector3 axis{1, 0, 0};                     // hinge axis in the body's local space
  };

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  BodyId CreateBody(const BodySpec& desc);
  // Destroys the body and every joint attached to it. Unknown ids are ignored.
  void DestroyBody(BodyId body);
  bool HasBody(BodyId body) const;
  // Replaces all shapes of a body (colliders added, removed, resized or re-layered).
  void SetShapes(BodyId body, const std::vector<ShapeSpec>& shapes);
  // Moves the shapes within the body without rebuilding it (one pose per shape, in SetShapes order), so
  // contacts and trigger overlaps carry on. False (nothing moved) when the count does not match the body's
  // built shapes; use SetShapes then.
  bool SetShapePoses(BodyId body, const std::vector<Pose>& locals);
  void SetBodyLayer(BodyId body, int layer);

  BodyType Type(BodyId body) const;
  void SetType(BodyId body, BodyType type);
  float Mass(BodyId body) const;
  void SetMass(BodyId body, float mass);
  void SetUseGravity(BodyId body, bool useGravity);
  void SetAxisLocks(BodyId body, const AxisLocks& locks);
  void SetDamping(BodyId body, float linear, float angular);

  Pose GetPose(BodyId body) const;
  // Places the body at once, without sweeping through what lies between (a teleport).
  void Teleport(BodyId body, const Pose& pose);
  // Kinematic bodies travel to the pose over the next step, so they push dynamic bodies on the way;
  // other bodies are teleported.
  void MoveTo(BodyId body, const Pose& pose);

  Vector3 Velocity(BodyId body) const;
  // Wakes the body, unless it is asked to stand still and all but does already: one held still sleeps.
  void SetVelocity(BodyId body, const Vector3& velocity);
  Vector3 AngularVelocity(BodyId body) const;  // radians per second
  void SetAngularVelocity(BodyId body, const Vector3& velocity);
  // Applies at the body's origin. Forces act on dynamic bodies only; others ignore them.
  void AddForce(BodyId body, const Vector3& force, ForceMode mode);
  void AddTorque(BodyId body, const Vector3& torque, ForceMode mode);
  bool IsSleeping(BodyId body) const;
  void WakeUp(BodyId body);

  JointId CreateJoint(const JointSpec& desc);
  void DestroyJoint(JointId joint);
  // False once either of its bodies is gone.
  bool JointActive(JointId joint) const;

  // Layer collision matrix; layers collide with every layer by default.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  // Advances the simulation by dt seconds in one step.
  void Step(float dt);

  // Overlapping (trigger, other) collider pairs found by the last step, each pair once with the smaller
  // collider id first, sorted. A pair needs a trigger on one side and a Rigidbody (kinematic or not) on
  // at least one side; shapes of the same body never pair.
  const std::vector<std::pair<std::uint64_t, std::uint64_t>>& TriggerPairs() const;

  // Queries see the poses as of the last Step, Teleport or MoveTo. dir need not be normalised; a zero
  // direction hits nothing. Rays starting inside a shape do not hit that shape.
  std::optional<RaycastHitInfo> Raycast(const Vector3& origin, const Vector3& dir, float maxDistance,
                                        std::uint32_t layerMask, bool queryTriggers) const;
  // Every hit along the ray, nearest first, one per collider.
  std::vector<RaycastHitInfo> RaycastAll(const Vector3& origin, const Vector3& dir, float maxDistance,
                                         std::uint32_t layerMask, bool queryTriggers) const;
  // Ids of the colliders touching the sphere, in ascending id order.
  std::vector<std::uint64_t> OverlapSphere(const Vector3& center, float radius, std::uint32_t layerMask,
                                           bool queryTriggers) const;

  Vector3 Gravity() const;
  void SetGravity(const Vector3& gravity);
  size_t BodyCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
