#pragma once
#include "content/art/ArtLibrary.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Quorvane::Art {

struct WorldArtOptions {
  bool terrainCollider = true;  // a TerrainCollider on the ground object, from the same heights
  int groundLayer = 0;
  int waterLayer = 4;
};

// The world's scenery as objects under `parent`: "WorldArt" holding "Terrain" (mesh, and the collider when
// asked), "Water" and "Props" (one drawn object per placed tree, bush and rock; props have no colliders).
// Everything sits in the height field's space, so put the root where the field's corner belongs.
engine::GameObject* BuildWorldArt(const ArtSet& art, engine::Transform* parent, const WorldArtOptions& options = {});

// Registers the catalogue's coats and their icons with the texture library by art name ("coat_fawn",
// "coat_fawn_icon"...) with the signs' pictures ("sign_moon"...), and the hats as templates named as the catalogue
// names them ("hat_straw"...): each template is a drawn hat to parent under the "Head" bone at HatOffset.
void RegisterArtAssets();

}  // namespace Quorvane::Art
