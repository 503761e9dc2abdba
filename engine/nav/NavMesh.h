#pragma once
#include "engine/nav/NavigationWorld.h"

namespace engine {

// Queries of the current engine's navigation mesh (see NavigationSystem for when it is baked).
class NavMesh {
 public:
  static constexpr int AllAreas = NavArea::kAllAreas;
  // Nearest mesh point within maxDistance of sourcePosition on an area of areaMask. NoNavMesh when the
  // engine has no mesh; NotFound when nothing lies within range.
  static NavSampleResult SamplePosition(const Vector3& sourcePosition, float maxDistance, int areaMask);
};

}  // namespace engine
