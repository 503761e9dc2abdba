/*
 * Thins a ground mesh by rewriting only its index list; the vertices are read and never changed.
 * GridSpacing measures how fine the mesh is, which helps in choosing a cell size for Merge. Merge
 * goes over the triangles twice: first to pick one vertex per cell, then to redirect each corner
 * to its cell's pick. Both ignore height when measuring, and both need indices that lie within the
 * vertex list.
 */
#include "engine/render/GroundLod.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine::GroundLod {

float GridSpacing(const std::vector<Vector3>& v, const std::vector<std::uint32_t>& t) {
  double sum = 0;
  size_t counted = 0;
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    float shortest = 0;
    for (int e = 0; e < 3; ++e) {
      const Vector3& a = v[t[i + e]];
      const Vector3& b = v[t[i + (e + 1) % 3]];
      float d = std::hypot(a.x - b.x, a.z - b.z);
      // In a grid triangle with sides 2, 2 and 2.83 the shortest is 2, the spacing, so diagonals
      // don't raise the mean.
      if (e == 0 || d < shortest) shortest = d;
    }
    // A triangle with two corners at the same X and Z says nothing about spacing.
    if (shortest <= 0) continue;
    sum += shortest;
    ++counted;
  }
  // The result is 0 when nothing was counted, and Merge hands the triangles back unchanged for
  // that cell size.
  return counted ? static_cast<float>(sum / static_cast<double>(counted)) : 0.f;
}

std::vector<std::uint32_t> Merge(const std::vector<Vector3>& v, const std::vector<std::uint32_t>& t, float cellSize,
                                 Vector2 origin, const std::vector<bool>& pinned) {
  if (cellSize <= 0) return t;
  struct Keeper {
    std::uint32_t vertex;
    float distance;  // from the cell's corner
  };
  std::unordered_map<std::uint64_t, Keeper> keepers;
  auto cellOf = [&](const Vector3& p, Vector2& corner) {
    // A quarter cell of slack: grid points that land a hair below a cell's corner still belong to it.
    const float fx = std::floor((p.x - origin.x) / cellSize + 0.25f),
                fz = std::floor((p.z - origin.y) / cellSize + 0.25f);
    // With cells of 2 from 0, x = 1.999 gives floor(1.2495) = 1 and so the corner at 2, while x =
    // 1 stays in cell 0.
    corner = origin + Vector2(fx, fz) * cellSize;
    // Going through unsigned 32 bits keeps a negative Z index from spilling into the X half of the
    // key.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(static_cast<std::int32_t>(fx))) << 32) |
           static_cast<std::uint32_t>(static_cast<std::int32_t>(fz));
  };
  auto isPinned = [&](std::uint32_t i) { return i < pinned.size() && pinned[i]; };
  // Each cell is kept by its vertex nearest the cell's corner, whatever order the triangles come in.
  for (std::uint32_t i : t) {
    if (isPinned(i)) continue;
    Vector2 corner;
    const std::uint64_t cell = cellOf(v[i], corner);
    const float d = std::hypot(v[i].x - corner.x, v[i].z - corner.y);
    auto [it, added] = keepers.try_emplace(cell, Keeper{i, d});
    // Equal distances go to the lower index, so the choice doesn't depend on triangle order.
    if (!added && (d < it->second.distance || (d == it->second.distance && i < it->second.vertex))) it->second = {i, d};
  }
  auto merged = [&](std::uint32_t i) {
    // This test must come first: pinned vertices were skipped above, so their cell may have no
    // keeper and at() would throw.
    if (isPinned(i)) return i;
    Vector2 corner;
    return keepers.at(cellOf(v[i], corner)).vertex;
  };
  std::vector<std::uint32_t> out;
  out.reserve(t.size() / 3);
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    const std::uint32_t a = merged(t[i]), b = merged(t[i + 1]), c = merged(t[i + 2]);
    if (a == b || b == c || a == c) continue;
    out.insert(out.end(), {a, b, c});
  }
  return out;
}

}  // namespace engine::GroundLod
