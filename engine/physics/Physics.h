#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;
class GameObject;

struct RaycastHit {
  Vector3 point{0};
  Vector3 normal{0};
  float distance = 0;
  Collider* collider = nullptr;
  Transform* transform() const;  // the collider's transform
  Rigidbody* rigidbody() const;  // the body the collider belongs to, if any
  GameObject* gameObject() const;
};

// Scene queries and settings of the current engine's physics. Queries see the world as of the last physics
// step (colliders added or changed since are included; transforms moved since are not, as in a fixed-step
// engine). Layer masks have bit n set for layer n.
class Physics {
 public:
  static constexpr int IgnoreRaycastLayer = 2;
  static constexpr int AllLayers = ~0;
  static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // Nearest hit along the ray within maxDistance; trigger volumes count only with queryTriggers.
  static std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                           float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                                           bool queryTriggers = true);
  // Every collider along the ray, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                                            bool queryTriggers = true);
  // Colliders touching the sphere, oldest collider first.
  static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask = AllLayers,
                                              bool queryTriggers = true);
  static bool CheckSphere(const Vector3& center, float radius, int layerMask = AllLayers, bool queryTriggers = true);

  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
  static Vector3 gravity();
  static void SetGravity(const Vector3& gravity);
};

}  // namespace engine
