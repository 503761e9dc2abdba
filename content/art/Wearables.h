#pragma once
#include <memory>
#include <string_view>

#include "content/art/AnimalKinds.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {
class GameObject;
class SkinnedMeshRenderer;
}  // namespace engine

namespace Quorvane::Art {

// Hats and magic signs in the catalogue's order. Entry 0 of each list is "wear nothing" and has no mesh.
//   hats:  "" / "hat_straw" / "hat_crown" / "hat_flower_wreath"
//   signs: "" / "sign_moon" / "sign_flame" / "sign_leaf"
int HatCount();
int SignCount();
std::string_view HatName(int index);
std::string_view SignName(int index);

// Small vertex-coloured meshes, shared per index (nullptr for entry 0, for an index outside the list or an
// unknown name). A hat sits on its origin with +Y up, sized for the player's head; a sign badge is a flat
// shape in the XY plane facing +Z, about 0.12 units tall (for props and menus; draw it with
// MakeWearableMaterial).
std::shared_ptr<engine::Mesh> HatMesh(int index);
std::shared_ptr<engine::Mesh> HatMeshByName(std::string_view name);
std::shared_ptr<engine::Mesh> SignMesh(int index);
std::shared_ptr<engine::Mesh> SignMeshByName(std::string_view name);
// A sign as worn: the catalogue's sign entries name a material, which goes on the sign object of the
// animal's model (AddMagicSign). The material is "Unlit", blended by alpha and drawn from both sides, with
// "_MainTex" the sign's picture (the symbol in colour on a clear ground); a new material each call.
std::shared_ptr<engine::Material> SignMaterial(int index);
std::shared_ptr<engine::Material> SignMaterialByName(std::string_view name);
// The sign's picture, shared per index, named as the sign.
std::shared_ptr<engine::Texture> SignTexture(int index);
// Vertex-coloured "Standard" material for hats.
std::shared_ptr<engine::Material> MakeWearableMaterial();

// The sign object of an animal model: "MagicSign" under its "Head" bone at SignOffset, a square panel
// facing forward drawn by a SkinnedMeshRenderer (riding the head), created hidden and without a material;
// show it and give it SignMaterial(n) to wear sign n. nullptr when the model has no "Head" bone.
engine::SkinnedMeshRenderer* AddMagicSign(engine::GameObject* model, Species species);

// Where to put a hat or a sign in the local space of the "Head" bone of a species' model.
engine::Vector3 HatOffset(Species species);
engine::Vector3 SignOffset(Species species);

}  // namespace Quorvane::Art
