/*
 * Builds, compares and steps rotations and angles in degrees, converting to radians only around
 * the GLM and standard library calls. Most of the care goes into edge cases: arguments are clamped
 * before the inverse sine and cosine, vectors too short to have a direction get a fixed answer,
 * and turns go the short way round through DeltaAngle.
 */
#include "engine/core/Math.h"

#include <cmath>

namespace engine::math {
namespace {
float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.f);
  if (d < 0) d += 360.f;
  // A tiny negative remainder such as -1e-9 plus 360 rounds to exactly 360, which must become 0.
  if (d >= 360.f) d -= 360.f;
  return d;
}
}  // namespace

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  return glm::angleAxis(glm::radians(degrees), Normalized(axis));
}

// The product yaw * pitch * roll of the three turns about the unit axes, written out (a pose sets many
// bones from Euler angles every frame).
Quaternion Euler(float pitchX, float yawY, float rollZ) {
  const float x = glm::radians(pitchX) * 0.5f, y = glm::radians(yawY) * 0.5f, z = glm::radians(rollZ) * 0.5f;
  const float sx = std::sin(x), cx = std::cos(x), sy = std::sin(y), cy = std::cos(y), sz = std::sin(z),
              cz = std::cos(z);
  // The constructor takes w first. A yaw of 90 alone gives w = y = 0.707 and x = z = 0.
  return Quaternion(cy * cx * cz + sy * sx * sz, cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz,
                    cy * cx * sz - sy * sx * cz);
}

Vector3 EulerAngles(const Quaternion& q) {
  // R = Ry * Rx * Rz; glm matrices are column-major, m[col][row].
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // Rounding can push the sine just past 1, where asin would return NaN.
  float sx = Clamp(-m[2][1], -1.f, 1.f);
  float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // looking straight up or down: fold roll into yaw
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = Normalized(forward);
  // Normalized yields length 1 or 0, so 0.5 tells the two apart.
  if (glm::length(f) < 0.5f) return Identity();
  Vector3 r = glm::cross(up, f);
  // With up parallel to forward the cross product vanishes, so another axis stands in: Up, or
  // Right when forward is itself nearly vertical.
  if (glm::length(r) < 1e-5f) r = glm::cross(std::fabs(f.y) < 0.9f ? Up : Right, f);
  r = glm::normalize(r);
  Vector3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: local X, Y, Z in world space
  return glm::normalize(glm::quat_cast(m));
}

float Angle(const Quaternion& a, const Quaternion& b) {
  // q and -q are the same rotation, so the sign of the dot product is dropped.
  float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
  return glm::degrees(2.f * std::acos(Clamp(d, 0.f, 1.f)));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle <= 1e-4f) return to;
  // Turns 90 degrees apart with a limit of 30 give t = 1/3.
  float t = std::fmin(1.f, maxDegrees / angle);
  return glm::slerp(from, to, t);
}

float Angle(const Vector3& a, const Vector3& b) {
  float denom = glm::length(a) * glm::length(b);
  if (denom < 1e-10f) return 0;
  return glm::degrees(std::acos(Clamp(glm::dot(a, b) / denom, -1.f, 1.f)));
}

float SignedAngleY(const Vector3& from, const Vector3& to) {
  float a = std::atan2(to.x, to.z) - std::atan2(from.x, from.z);
  return DeltaAngle(0, glm::degrees(a));
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
  Vector3 d = target - current;
  float len = glm::length(d);
  if (len <= maxDelta || len == 0) return target;
  return current + d / len * maxDelta;
}

float DeltaAngle(float current, float target) {
  // From 10 to 350 the remainder is 340, which becomes -20; from 350 to 10 it is -340, which
  // becomes 20.
  float d = std::fmod(target - current, 360.f);
  if (d > 180.f) d -= 360.f;
  if (d < -180.f) d += 360.f;
  return d;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  // The result is not wrapped: 350 toward 20 in steps of 15 gives 365.
  return MoveTowards(current, current + delta, maxDelta);
}

}  // namespace engine::math
