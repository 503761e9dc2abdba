#pragma once
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Collider;
class Rigidbody;
class Joint;

// Runs the physics of one engine. Components register while they are active and enabled. Each fixed step
// (after every FixedUpdate): colliders are grouped into bodies, transforms moved by code are pushed into the
// world, the world steps once, dynamic bodies write their poses back, joints are (re)made, and trigger
// overlaps are compared with the previous step's: new pairs get OnTriggerEnter, vanished pairs
// OnTriggerExit. Pairs are keyed by the colliders' instance ids, never by address.
//
// Both colliders' objects receive the call with the other collider, and so does the Rigidbody's object when
// a collider sits on a child of it. Every component of the object is called, enabled or not, so a disabled
// behaviour can wake itself up on contact. A collider that is disabled or destroyed drops its pairs without
// an exit.
class PhysicsSystem final : public EngineSystem {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;

  // The current engine's physics, created on first use; null without an engine.
  static PhysicsSystem* Current();

  PhysicsWorld& world() { return world_; }
  void FixedStep(float fixedDelta) override;
  // Sets where each moving body is drawn this frame: between its pose before and after the last step, by
  // how far the frame has gone into the next one. A body moved outside the step (a teleport, a warp) is
  // drawn where it was put at once.
  void AfterUpdate(float deltaTime) override;
  // Brings the world's bodies and shapes up to date with the registered components (done before queries).
  void SyncStructure();

  void Register(Collider* collider);
  void Unregister(Collider* collider);
  void ShapeChanged(Collider* collider);
  void Register(Rigidbody* body);
  void Unregister(Rigidbody* body);
  void Register(Joint* joint);
  void Unregister(Joint* joint);
  void JointChanged(Joint* joint);

  // The world body of a registered Rigidbody (0 when it is not in the world).
  PhysicsWorld::BodyId BodyOf(const Rigidbody* body);
  Rigidbody* AttachedRigidbody(const Collider* collider) const;
  Collider* FindCollider(std::uint64_t colliderId) const;
  void RequestMove(Rigidbody* body, std::optional<Vector3> position, std::optional<Quaternion> rotation);
  // Pushes a Rigidbody's settings (mass, kinematic flag, gravity, drag, constraints) into its world body.
  void ApplySettings(Rigidbody* body);

  using ColliderPair = std::pair<std::uint64_t, std::uint64_t>;
  const std::vector<ColliderPair>& OverlappingPairs() const { return pairs_; }

 private:
  struct Body {
    PhysicsWorld::BodyId id = 0;
    Rigidbody* rigidbody = nullptr;  // null for a static collider's body
    Collider* staticCollider = nullptr;
    std::vector<Collider*> colliders;
    std::vector<PhysicsWorld::ShapeSpec> shapes;
    Pose written;  // the transform pose last exchanged with the world
    std::optional<Vector3> movePosition;
    std::optional<Quaternion> moveRotation;
    bool movedByRequest = false;     // a kinematic body moved by MovePosition/MoveRotation this step
    Vector3 shapesScale{0};          // the body transform's scale when the shapes were last composed
    std::uint64_t shapesStamp = 0;   // the body transform's world stamp then
    std::uint64_t writtenStamp = 0;  // a static body's transform stamp when its pose was last compared
    Pose stepStart, stepEnd;         // the transform before and after the last step, for drawing between
    bool stepped = false;
    bool heldAway = false;  // a held kinematic body whose transform moved on without it
  };
  struct JointEntry {
    Joint* joint = nullptr;
    PhysicsWorld::JointId id = 0;
    PhysicsWorld::BodyId body = 0, connected = 0;
    bool dirty = true;
  };

  Body* BodyFor(const Rigidbody* body);
  Rigidbody* FindRigidbodyFor(const Collider* collider) const;
  void Regroup();
  Body& CreateBody(Rigidbody* rigidbody, Collider* staticCollider);
  std::vector<PhysicsWorld::ShapeSpec> ShapesOf(const Body& body) const;
  void ShapesOf(const Body& body, std::vector<PhysicsWorld::ShapeSpec>& specs) const;
  void RefreshShapes(Body& body, bool force);
  bool ShapesSurelyUnchanged(const Body& body) const;
  bool HasDirtyShape(const Body& body) const;
  void PushPoses();
  void PullPoses();
  void UpdateJoints();
  void DeliverTriggerEvents();
  void Deliver(const ColliderPair& pair, bool enter);
  void SendTo(Collider* self, Collider* other, bool enter);
  void ForgetPairsOf(std::uint64_t colliderId);

  PhysicsWorld world_;
  std::vector<Collider*> colliders_;  // registration order
  std::vector<Rigidbody*> rigidbodies_;
  std::unordered_set<const Rigidbody*> registeredBodies_;  // the same, to test membership at once
  std::vector<PhysicsWorld::ShapeSpec> scratchSpecs_;
  std::unordered_map<std::uint64_t, Collider*> colliderById_;
  std::unordered_map<const Collider*, Rigidbody*> attachedTo_;
  std::unordered_map<const Rigidbody*, Body> rigidBodies_;
  std::unordered_map<const Collider*, Body> staticBodies_;
  std::vector<JointEntry> joints_;
  std::vector<ColliderPair> pairs_;          // sorted
  std::vector<const Collider*> shapeDirty_;  // changed in ways the description comparison cannot see
  bool structureDirty_ = false;
};

}  // namespace engine
