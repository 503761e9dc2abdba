#pragma once
#include <memory>
#include <string_view>

#include "content/art/AnimalSpecies.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Quorvane::Art {

// Hats and magic signs in the catalogue's order. Entry 0 of each list is "wear nothing" and has no mesh.
//   hats:  "" / "hat_straw" / "hat_crown" / "hat_flower_wreath"
//   signs: "" / "sign_moon" / "sign_flame" / "sign_leaf"
int HatCount();
int SignCount();
std::string_view HatName(int index);
std::string_view SignName(int index);

// Small vertex-coloured meshes, shared per index (nullptr for entry 0, for an index outside the list or an
// unknown name). A hat sits on its origin with +Y up, sized for the player's head; a sign is a flat badge
// in the XY plane facing +Z, about 0.12 units tall.
std::shared_ptr<engine::Mesh> HatMesh(int index);
std::shared_ptr<engine::Mesh> HatMeshByName(std::string_view name);
std::shared_ptr<engine::Mesh> SignMesh(int index);
std::shared_ptr<engine::Mesh> SignMeshByName(std::string_view name);
// The glowing "Unlit" material of a sign (its "_Color" is the sign's colour); a new material each call.
std::shared_ptr<engine::Material> SignMaterial(int index);
std::shared_ptr<engine::Material> SignMaterialByName(std::string_view name);
// Vertex-coloured "Standard" material for hats.
std::shared_ptr<engine::Material> MakeWearableMaterial();

// Where to put a hat or a sign in the local space of the "Head" bone of a species' model.
engine::Vector3 HatOffset(Species species);
engine::Vector3 SignOffset(Species species);

}  // namespace Quorvane::Art
