/*
 * Answers position queries from the current navigation system's world, or returns a default result
 * when no system exists.
 */
#include "engine/nav/NavMesh.h"

#include "engine/nav/NavigationSystem.h"

namespace engine {

NavSampleResult NavMesh::SamplePosition(const Vector3& sourcePosition, float maxDistance, int areaMask) {
  NavigationSystem* nav = NavigationSystem::Current();
  if (!nav) return {};
  return nav->world().SamplePosition(sourcePosition, maxDistance, areaMask);
}

}  // namespace engine
