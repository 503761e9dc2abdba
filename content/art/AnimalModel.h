#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "content/art/AnimalKinds.h"
#include "content/art/AnimalRig.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {
class GameObject;
class Transform;
class SkinnedMeshRenderer;
}  // namespace engine

namespace Quorvane::Art {

// What an animal looks like: its species' body and either one of the player's coats or the species' own.
struct AnimalLook {
  Species species = Species::Wolf;
  int coatIndex = -1;      // index of a player coat (PlayerCoatTexture); -1: the species' own coat
  std::uint32_t seed = 0;  // varies the markings of the species' own coat
  float scale = 1;         // uniform size of the model object (BuildAnimalModel only)
};

// The player's animal (and its family): a wolf-like body wearing coat `coatIndex`.
AnimalLook PlayerLook(int coatIndex);

// Shared per species (built on first use): the skinned mesh with the fourteen body shapes.
std::shared_ptr<engine::Mesh> AnimalMesh(Species species);
// Shared per species and seed.
std::shared_ptr<engine::Texture> SpeciesCoatTexture(Species species, std::uint32_t seed);
std::shared_ptr<engine::Texture> CoatTextureFor(const AnimalLook& look);
// A "Standard" material of its own whose "_MainTex" is the look's coat.
std::shared_ptr<engine::Material> MakeAnimalMaterial(const AnimalLook& look);

// A new object "<Species>" under `parent` (or at the scene root) carrying the SkinnedMeshRenderer, with the
// bone objects below it: "CG" is its direct child and the chain "CG" / "Pelvis" / "Spine" / "Spine1" /
// "Spine2" / "Neck" / "Head" / "Jaw" / "Tongue" runs down from there, with legs, tail and ears beside it.
// The animal faces +Z with its feet at the object's origin.
engine::GameObject* BuildAnimalModel(const AnimalLook& look, engine::Transform* parent);
// The same rig put on an existing object (the player's own object, so that "CG" is its direct child).
engine::SkinnedMeshRenderer* AttachAnimalModel(const AnimalLook& look, engine::GameObject* owner);

// The bone of the chain called `boneName` below `from`, walking "CG", "Pelvis"... one name at a time
// (from the model object or any object above it with the model as a child); nullptr when absent.
engine::Transform* FindChainBone(engine::Transform* from, std::string_view boneName);

}  // namespace Quorvane::Art
