#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "content/art/AnimalModel.h"
#include "content/art/SoundSynth.h"
#include "content/art/Terrain.h"
#include "content/art/Vegetation.h"

namespace engine {
class AudioClip;
}

namespace Quorvane::Art {

// Everything the game draws and plays that is made by code, built at start-up from one seed.
struct ArtSet {
  HeightField heights;
  std::shared_ptr<engine::Mesh> terrainMesh, waterMesh;
  std::shared_ptr<engine::Material> terrainMaterial, waterMaterial;
  std::unique_ptr<PropLibrary> props;
  std::vector<PropPlacement> placements;
  std::array<std::shared_ptr<engine::Mesh>, kSpeciesCount> animalMeshes;
  std::vector<std::shared_ptr<engine::Texture>> coats;     // the player's coats, by index
  std::vector<std::shared_ptr<engine::Mesh>> hats, signs;  // by index; entry 0 is none
  std::vector<std::shared_ptr<engine::AudioClip>> sounds;  // registered with the clip library
};

// Builds the world's ground, water and props (a square world of worldSize units), every species' mesh,
// the coats, hats and signs, and synthesizes and registers every sound; registers the coats and hats by
// name as RegisterArtAssets does (WorldArt.h).
ArtSet GenerateArt(std::uint32_t seed, float worldSize = 400);

}  // namespace Quorvane::Art
