#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A coarser copy of a body's triangles for drawing it far away, where its small triangles cost the
// rasterizer's setup as much as big ones and show nothing. Corners are merged on a cubic grid over the
// body's bounds (each cell keeps its vertex nearest the cell's centre) and triangles that collapse are
// dropped. No vertex is moved: each kept corner takes the position of an existing vertex, so the copy is
// posed with the body, and keeps the normal and colour of its own vertex, so faces keep their shading.
namespace BodyLod {

struct Corner {
  std::uint32_t position;    // the vertex whose (posed) position the corner takes
  std::uint32_t attributes;  // the vertex whose normal, colour and texture coordinate it keeps
};

// The corners of the kept triangles, three a triangle, with `cells` cells along the bounds' longest side
// (fewer than 1: every triangle as it is).
std::vector<Corner> Merge(const std::vector<Vector3>& vertices, const std::vector<std::uint32_t>& triangles, int cells);

}  // namespace BodyLod
}  // namespace engine
