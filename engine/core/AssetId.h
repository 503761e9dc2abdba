#pragma once
#include <cstdint>

namespace engine {
// Ids for render and audio assets (meshes, textures, materials, clips), unique for the run, so back ends
// can cache uploads by id.
std::uint64_t NextAssetId();
}  // namespace engine
