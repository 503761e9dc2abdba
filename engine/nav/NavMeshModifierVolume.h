#pragma once
#include "engine/core/Component.h"
#include "engine/nav/NavMeshBuildInput.h"

namespace engine {

// Marks the walkable ground inside a box with a navigation area when the scene's mesh is baked, e.g.
// NotWalkable over deep water. The box is axis-aligned around the transform's position plus center;
// rotation is ignored.
class NavMeshModifierVolume : public Component {
 public:
  Vector3 size{1};
  Vector3 center{0};
  int area = NavArea::NotWalkable;
};

}  // namespace engine
