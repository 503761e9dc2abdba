#include "game/testworld/WorldGround.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/TerrainCollider.h"
#include "game/testworld/PlayerRig.h"

namespace Quorvane::Game {

namespace {

// Placed as the physics and the navigation bake place it: origin corner at the transform's position plus
// the collider's centre, heights scaled by the transform's vertical scale.
std::optional<float> TerrainHeight(const engine::GameObject& object, float x, float z) {
  if (object.layer() != WorldLayers::kGround) return std::nullopt;
  auto* terrain = object.GetComponent<engine::TerrainCollider>();
  if (!terrain || !terrain->enabled() || !terrain->heightField().IsValid()) return std::nullopt;
  const engine::HeightField& field = terrain->heightField();
  const engine::Vector3 origin = object.transform()->TransformPoint(terrain->center());
  const float localX = x - origin.x, localZ = z - origin.z;
  if (localX < 0 || localZ < 0 || localX > field.sizeX || localZ > field.sizeZ) return std::nullopt;
  return origin.y + field.SampleHeight(localX, localZ) * object.transform()->lossyScale().y;
}

}  // namespace

float GroundHeightAt(float x, float z, float fallback) {
  for (int i = engine::SceneManager::sceneCount() - 1; i >= 0; --i)
    for (const auto& object : engine::SceneManager::GetSceneAt(i)->objects())
      if (std::optional<float> height = TerrainHeight(*object, x, z)) return *height;
  return fallback;
}

}  // namespace Quorvane::Game
