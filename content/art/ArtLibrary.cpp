/*
 * Runs the art generators in dependency order and gathers their results into one ArtSet.
 */
#include "content/art/ArtLibrary.h"

#include "content/art/CoatTextures.h"
#include "content/art/Wearables.h"
#include "content/art/WorldArt.h"

namespace Quorvane::Art {

ArtSet GenerateArt(std::uint32_t seed, float worldSize) {
  ArtSet art;
  // The heights come first: the ground mesh, the water mesh and the scattered props are all
  // derived from this one field, so they agree with each other.
  art.heights = GenerateWorldHeights(seed, worldSize);
  art.terrainMesh = BuildTerrainMesh(art.heights);
  art.waterMesh = BuildWaterMesh(art.heights);
  art.terrainMaterial = MakeTerrainMaterial();
  art.waterMaterial = MakeWaterMaterial();
  art.props = std::make_unique<PropLibrary>(seed);
  art.placements = ScatterProps(art.heights, seed);
  for (int s = 0; s < kSpeciesCount; ++s)
    art.animalMeshes[static_cast<size_t>(s)] = AnimalMesh(static_cast<Species>(s));
  // Pushed in index order, so a position in each vector equals the coat, hat or sign index.
  for (int i = 0; i < PlayerCoatCount(); ++i) art.coats.push_back(PlayerCoatTexture(i));
  for (int i = 0; i < HatCount(); ++i) art.hats.push_back(HatMesh(i));
  for (int i = 0; i < SignCount(); ++i) art.signs.push_back(SignMesh(i));
  art.sounds = RegisterSynthesizedSounds(seed);
  RegisterArtAssets();
  return art;
}

}  // namespace Quorvane::Art
