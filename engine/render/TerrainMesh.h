#pragma once
#include <functional>
#include <memory>

#include "engine/physics/HeightField.h"
#include "engine/render/Mesh.h"

namespace engine {

// A drawable mesh of a height field, on the same grid and triangles physics uses, in terrain space (origin
// at the field's corner). Each vertex is coloured by `colorAt(height, slope)` (slope 0 flat .. 1 vertical);
// without one, sand near 0, grass, then rock on steep or high ground. UVs span the field 0..1.
std::shared_ptr<Mesh> MakeTerrainMesh(const HeightField& field,
                                      std::function<Color(float height, float slope)> colorAt = nullptr);

}  // namespace engine
