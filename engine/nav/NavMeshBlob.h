#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

// A baked navigation mesh as bytes: a small header and the Detour tiles. This is what the bake produces,
// what the cache stores on disk, and what NavMesh loads. Parse checks every length against the bytes, so a
// damaged cache file is rejected instead of read out of bounds.
struct NavMeshBlob {
  struct Tile {
    int x = 0, y = 0;
    std::vector<std::uint8_t> data;  // a Detour tile as dtCreateNavMeshData wrote it
  };

  std::uint64_t inputHash = 0;
  float origin[3] = {0, 0, 0};
  float tileWidth = 0, tileHeight = 0;
  int maxTiles = 0, maxPolysPerTile = 0;
  std::vector<Tile> tiles;

  std::vector<std::uint8_t> Serialize() const;
  static std::optional<NavMeshBlob> Parse(std::span<const std::uint8_t> bytes);
};

}  // namespace engine
