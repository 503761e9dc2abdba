#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/physics/HeightField.h"

namespace engine {

// A rigid placement in world space (or relative to a body, where stated).
struct Pose {
  Vector3 position{0};
  Quaternion rotation{1, 0, 0, 0};
};

// The geometry of one collider in world units (its transform's scale already applied).
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, HeightField };
  Kind kind = Kind::Box;
  Vector3 halfExtents{0.5f};  // box
  float radius = 0.5f;        // sphere, capsule
  float height = 2;           // capsule, end to end including the caps
  int axis = 1;               // capsule: 0 = X, 1 = Y, 2 = Z
  // Height field: only read while the shape is built (the world keeps its own copy of the samples). The
  // field's origin corner sits at the shape's pose.
  const HeightField* heightField = nullptr;
  float heightScale = 1;  // vertical scale applied to every sample
};

// How a force or velocity change is applied to a body, as game code is used to.
enum class ForceMode {
  Force,           // mass * distance / time^2, applied over the next step
  Acceleration,    // distance / time^2 over the next step, mass ignored
  Impulse,         // mass * distance / time, applied at once
  VelocityChange,  // distance / time at once, mass ignored
};

// The closest hit of a ray cast, or one of the hits of RaycastAll.
struct RaycastHitInfo {
  Vector3 point{0};
  Vector3 normal{0};
  float distance = 0;
  std::uint64_t colliderId = 0;  // InstanceId of the collider that was hit
};

}  // namespace engine
