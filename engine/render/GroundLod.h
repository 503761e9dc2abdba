#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Coarser copies of a ground-like mesh (a height field's grid, seen from above) for drawing it far away:
// vertices are merged on a square grid over X and Z (each cell keeps its first vertex), and triangles that
// collapse are dropped. On a regular grid whose cells are `cellSize` / 2 this gives exactly the grid of
// twice the spacing, with the same diagonals and facing. No vertex is added or moved, so a coarse copy
// draws from the same vertex buffer.
namespace GroundLod {

// The usual spacing of the mesh's grid: the mean length over X and Z of each triangle's shortest edge.
float GridSpacing(const std::vector<Vector3>& vertices, const std::vector<std::uint32_t>& triangles);

// `triangles` merged on cells of `cellSize` from `origin` (X, Z). Vertices marked in `pinned` (by index;
// may be shorter than the vertex list) stay themselves, so a piece keeps its border where it meets
// pieces drawn at another coarseness and no gap opens between them.
std::vector<std::uint32_t> Merge(const std::vector<Vector3>& vertices, const std::vector<std::uint32_t>& triangles,
                                 float cellSize, Vector2 origin, const std::vector<bool>& pinned);

}  // namespace GroundLod
}  // namespace engine
