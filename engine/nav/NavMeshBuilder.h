#pragma once
#include <optional>

#include "engine/nav/NavMeshBlob.h"
#include "engine/nav/NavMeshBuildInput.h"

namespace engine {

// Bakes a tiled navigation mesh with Recast. Deterministic: the same input and settings give the same bytes.
class NavMeshBuilder {
 public:
  // Returns nothing when the input holds no walkable ground or Recast fails; the reason goes to the log.
  // A bake whose every tile came out empty is returned with no tiles (agents then stand off the mesh).
  static std::optional<NavMeshBlob> Build(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings);
};

}  // namespace engine
