/*
 * Folds the format number, the settings and the whole bake input into one running 64-bit hash.
 * Values go in by a fixed order, so reordering them, or the objects of a list, gives another hash
 * and old cached bakes no longer match. A new setting or input field that affects the bake must be
 * added here too, or stale bakes would still be accepted.
 */
#include "engine/nav/NavMeshBuildInput.h"

#include <cstring>

namespace engine {
namespace {

// Bump when the bake changes in a way that makes old cached bakes wrong.
constexpr std::uint32_t kBakeFormat = 1;

struct Fnv1a {
  std::uint64_t h = 1469598103934665603ull;
  void Bytes(const void* data, size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
  }
  template <class T>
  void Value(const T& v) {
    Bytes(&v, sizeof(T));
  }
  void Vec(const Vector3& v) { Value(v.x), Value(v.y), Value(v.z); }
};

}  // namespace

std::uint64_t NavMeshInputHash(const NavMeshBuildInput& input, const NavMeshBuildSettings& s) {
  Fnv1a f;
  f.Value(kBakeFormat);
  for (float v : {s.cellSize, s.cellHeight, s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope}) f.Value(v);
  f.Value(s.tileSizeCells);
  // Each list's length goes in before its elements, so that the same numbers divided differently
  // between lists do not run together into the same byte stream.
  f.Value(input.terrains.size());
  for (const auto& t : input.terrains) {
    f.Vec(t.origin);
    f.Value(t.field.samplesX), f.Value(t.field.samplesZ), f.Value(t.field.sizeX), f.Value(t.field.sizeZ);
    f.Value(t.field.heights.size());
    f.Bytes(t.field.heights.data(), t.field.heights.size() * sizeof(float));
  }
  f.Value(input.obstacles.size());
  for (const auto& o : input.obstacles) {
    f.Vec(o.center), f.Vec(o.halfExtents);
    f.Value(o.rotation.x), f.Value(o.rotation.y), f.Value(o.rotation.z), f.Value(o.rotation.w);
  }
  f.Value(input.meshes.size());
  for (const auto& m : input.meshes) {
    f.Value(m.vertices.size());
    for (const Vector3& v : m.vertices) f.Vec(v);
    f.Value(m.indices.size());
    f.Bytes(m.indices.data(), m.indices.size() * sizeof(int));
  }
  f.Value(input.areas.size());
  for (const auto& a : input.areas) f.Vec(a.min), f.Vec(a.max), f.Value(a.area);
  return f.h;
}

}  // namespace engine
