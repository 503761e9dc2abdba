#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "content/art/Terrain.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Quorvane::Art {

enum class PropKind { Conifer = 0, Broadleaf = 1, Bush = 2, Rock = 3 };
inline constexpr int kPropKindCount = 4;

// Low-poly props with vertex colours, standing on their origin with +Y up (about 1 unit of scale = the
// usual size: trees 6-9 units tall, bushes 1.5, rocks 1-2 across). Different seeds give different shapes.
std::shared_ptr<engine::Mesh> BuildTreeMesh(PropKind kind, std::uint32_t seed);
std::shared_ptr<engine::Mesh> BuildRockMesh(std::uint32_t seed);
std::shared_ptr<engine::Mesh> BuildPropMesh(PropKind kind, std::uint32_t seed);

// A few shape variants of every prop kind, built once and shared by every placed prop.
class PropLibrary {
 public:
  explicit PropLibrary(std::uint32_t seed, int variantsPerKind = 3);
  int variants() const { return variants_; }
  // Variant numbers wrap around.
  const std::shared_ptr<engine::Mesh>& Mesh(PropKind kind, int variant) const;
  // Vertex-coloured "Standard" material shared by all props.
  const std::shared_ptr<engine::Material>& material() const { return material_; }

 private:
  int variants_;
  std::array<std::vector<std::shared_ptr<engine::Mesh>>, kPropKindCount> meshes_;
  std::shared_ptr<engine::Material> material_;
};

struct PropPlacement {
  PropKind kind = PropKind::Rock;
  int variant = 0;
  engine::Vector3 position{0};  // in the height field's space, on the ground
  float yaw = 0;                // degrees
  float scale = 1;
};

struct ScatterSettings {
  float spacing = 7;  // one candidate per square of this side
  float forestTreeChance = 0.8f;
  float openTreeChance = 0.06f;
  float bushChance = 0.05f;
  float rockChance = 0.035f;
  float dryMargin = 1.0f;   // height above the water level below which nothing grows (water and sand)
  float maxTreeSlope = 26;  // degrees
  float maxRockSlope = 38;
  float edgeMargin = 6;  // units kept clear along the field's border
};

// Places props plausibly: trees thick in the forest area and sparse elsewhere, conifers on high ground,
// none in the water, on the sand, on steep rock or in the middle of the meadow. Deterministic for a seed.
std::vector<PropPlacement> ScatterProps(const HeightField& field, std::uint32_t seed,
                                        const ScatterSettings& settings = {});

}  // namespace Quorvane::Art
