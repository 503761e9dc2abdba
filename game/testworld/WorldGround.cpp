#include "game/testworld/WorldGround.h"

#include "engine/physics/Physics.h"
#include "engine/physics/TerrainCollider.h"
#include "game/testworld/PlayerRig.h"

namespace Quorvane::Game {

namespace {
constexpr float kProbeTop = 500;
constexpr float kProbeLength = 1500;
}  // namespace

float GroundHeightAt(float x, float z, float fallback) {
  auto hits =
      engine::Physics::RaycastAll({x, kProbeTop, z}, {0, -1, 0}, kProbeLength, 1 << WorldLayers::kGround, false);
  if (hits.empty()) return fallback;
  for (const engine::RaycastHit& hit : hits)
    if (dynamic_cast<engine::TerrainCollider*>(hit.collider)) return hit.point.y;
  return hits.front().point.y;
}

}  // namespace Quorvane::Game
