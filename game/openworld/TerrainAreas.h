#pragma once
#include "content/art/Terrain.h"
#include "engine/core/Component.h"

namespace Quorvane::Game {

// Tells the art of a generated terrain where its landmarks lie (in the height field's space) and where its
// water stands, so the dressing can grow the forest and lay the shores where the generator put them.
class TerrainAreas : public engine::Component {
 public:
  Art::WorldAreas areas;
  float waterLevel = 0;  // in the field's heights
};

}  // namespace Quorvane::Game
