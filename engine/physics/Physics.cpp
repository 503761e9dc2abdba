/*
 * Static front end through which game code queries the current PhysicsSystem. Scene queries go
 * through Ready, run on the physics world, and have the collider ids they get back turned into
 * Collider pointers. Settings go straight to the world without that sync. Without a physics
 * system, queries come back empty and setters do nothing.
 */
#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {
namespace {

// Syncs before handing out the system, so that a query sees colliders added or changed since the
// last step. Null when there is no system.
PhysicsSystem* Ready() {
  PhysicsSystem* physics = PhysicsSystem::Current();
  if (physics) physics->SyncStructure();
  return physics;
}

// The world knows colliders by id; a hit whose id no longer resolves is dropped rather than
// returned with a null collider.
std::optional<RaycastHit> ToHit(PhysicsSystem& physics, const RaycastHitInfo& info) {
  Collider* collider = physics.FindCollider(info.colliderId);
  if (!collider) return std::nullopt;
  return RaycastHit{info.point, info.normal, info.distance, collider};
}

}  // namespace

// The hit holds a plain pointer, so these accessors may be called only while the collider is
// alive.
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }
// Looked up at the time of the call, not of the hit: a collider disabled in between gives null.
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }

std::optional<RaycastHit> Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                           int layerMask, bool queryTriggers) {
  PhysicsSystem* physics = Ready();
  if (!physics) return std::nullopt;
  // The cast keeps the mask's bits, so AllLayers (~0) becomes 32 set bits.
  auto info =
      physics->world().Raycast(origin, direction, maxDistance, static_cast<std::uint32_t>(layerMask), queryTriggers);
  return info ? ToHit(*physics, *info) : std::nullopt;
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, bool queryTriggers) {
  std::vector<RaycastHit> hits;
  PhysicsSystem* physics = Ready();
  if (!physics) return hits;
  // Hits are appended in the order the world returns them; dropping one leaves the rest in order.
  for (const auto& info : physics->world().RaycastAll(origin, direction, maxDistance,
                                                      static_cast<std::uint32_t>(layerMask), queryTriggers))
    if (auto hit = ToHit(*physics, info)) hits.push_back(*hit);
  return hits;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask, bool queryTriggers) {
  std::vector<Collider*> found;
  PhysicsSystem* physics = Ready();
  if (!physics) return found;
  for (std::uint64_t id :
       physics->world().OverlapSphere(center, radius, static_cast<std::uint32_t>(layerMask), queryTriggers))
    if (Collider* c = physics->FindCollider(id)) found.push_back(c);
  return found;
}

bool Physics::CheckSphere(const Vector3& center, float radius, int layerMask, bool queryTriggers) {
  // Builds the full overlap list just to test it, so it costs as much as OverlapSphere.
  return !OverlapSphere(center, radius, layerMask, queryTriggers).empty();
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (PhysicsSystem* physics = PhysicsSystem::Current()) physics->world().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  PhysicsSystem* physics = PhysicsSystem::Current();
  // Without a physics system no pair counts as ignored.
  return physics && physics->world().GetIgnoreLayerCollision(layer1, layer2);
}

Vector3 Physics::gravity() {
  PhysicsSystem* physics = PhysicsSystem::Current();
  // The fallback is fixed: a SetGravity call made without a physics system is not remembered and
  // does not show up here.
  return physics ? physics->world().Gravity() : Vector3(0, -9.81f, 0);
}

void Physics::SetGravity(const Vector3& gravity) {
  if (PhysicsSystem* physics = PhysicsSystem::Current()) physics->world().SetGravity(gravity);
}

}  // namespace engine
