/*
 * Thins a triangle list in three passes: measure the bounds, pick one existing vertex for each
 * occupied grid cell, then rewrite the triangles with the picked vertices and drop those that
 * collapse. The indices in t must be valid for v, as they are not checked. Kept triangles stay in
 * their input order.
 */
#include "engine/render/BodyLod.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine::BodyLod {

std::vector<Corner> Merge(const std::vector<Vector3>& v, const std::vector<std::uint32_t>& t, int cells) {
  std::vector<Corner> out;
  if (v.empty() || t.size() < 3) return out;
  // Only vertices that a triangle uses count, so stray ones do not stretch the grid.
  Vector3 lo = v[t[0]], hi = v[t[0]];
  for (std::uint32_t i : t) lo = glm::min(lo, v[i]), hi = glm::max(hi, v[i]);
  const float side = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z});
  const bool merging = cells >= 1 && side > 0;
  // A body 2 units along its longest side with 8 cells gets cubes of side 0.25.
  const float cellSize = merging ? side / static_cast<float>(cells) : 1.f;
  auto cellOf = [&](const Vector3& p, Vector3& centre) {
    const Vector3 f = glm::floor((p - lo) / cellSize);
    centre = lo + (f + 0.5f) * cellSize;
    // Each axis gets 21 bits, so cell (1, 2, 3) packs as 1 << 42 | 2 << 21 | 3. Cells stay
    // distinct while their indices are below 2^21.
    const auto key = [](float x) { return static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) & 0x1fffff; };
    return (key(f.x) << 42) | (key(f.y) << 21) | key(f.z);
  };
  struct Keeper {
    std::uint32_t vertex;
    float distance;
  };
  std::unordered_map<std::uint64_t, Keeper> keepers;
  if (merging)
    for (std::uint32_t i : t) {
      Vector3 centre;
      const std::uint64_t cell = cellOf(v[i], centre);
      const float d = glm::length(v[i] - centre);
      auto [it, added] = keepers.try_emplace(cell, Keeper{i, d});
      // On equal distances the lower index wins, so the choice does not depend on the order of the
      // triangles.
      if (!added && (d < it->second.distance || (d == it->second.distance && i < it->second.vertex)))
        it->second = {i, d};
    }
  auto merged = [&](std::uint32_t i) {
    if (!merging) return i;
    Vector3 centre;
    return keepers.at(cellOf(v[i], centre)).vertex;
  };
  out.reserve(t.size());
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    const std::uint32_t a = merged(t[i]), b = merged(t[i + 1]), c = merged(t[i + 2]);
    // Corners that come to lie on one point (vertices apart but in one place, as a flat-shaded body has
    // them) collapse the triangle as surely as the same vertex does.
    if (v[a] == v[b] || v[b] == v[c] || v[a] == v[c]) continue;
    out.push_back({a, t[i]});
    out.push_back({b, t[i + 1]});
    out.push_back({c, t[i + 2]});
  }
  return out;
}

}  // namespace engine::BodyLod
