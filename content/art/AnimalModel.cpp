/*
 * Turns an AnimalLook into scene objects: a bone hierarchy, a skinned mesh and a coat material.
 * BuildAnimalModel creates and scales a fresh object, then hands it to AttachAnimalModel, which
 * can equally rig an existing one. Meshes and species coats come from function-local caches that
 * keep them alive for the rest of the program, while each attached model gets its own material.
 * The caches are filled without a lock, so calls must not overlap across threads.
 */
#include "content/art/AnimalModel.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace Quorvane::Art {

AnimalLook PlayerLook(int coatIndex) {
  AnimalLook look;
  look.species = Species::Wolf;
  look.coatIndex = coatIndex;
  return look;
}

std::shared_ptr<engine::Mesh> AnimalMesh(Species species) {
  static std::map<Species, std::shared_ptr<engine::Mesh>> cache;
  auto& slot = cache[species];
  // A null result leaves the slot empty, so the next call builds again.
  if (!slot) slot = BuildAnimalMesh(species);
  return slot;
}

std::shared_ptr<engine::Texture> SpeciesCoatTexture(Species species, std::uint32_t seed) {
  static std::map<std::pair<Species, std::uint32_t>, std::shared_ptr<engine::Texture>> cache;
  auto& slot = cache[{species, seed}];
  // The species is mixed in so that equal seeds still differ between species: seed 2 with a
  // species of value 3 gives 2 * 131 + 3 = 265. Large seeds wrap, being unsigned.
  if (!slot)
    slot = BuildCoatTexture(ShapeOf(species).coat, seed * 131u + static_cast<std::uint32_t>(species),
                            "coat_" + std::string(SpeciesName(species)));
  return slot;
}

std::shared_ptr<engine::Texture> CoatTextureFor(const AnimalLook& look) {
  // A negative index skips the player coats, and an index that yields no texture falls through to
  // the species' own coat.
  if (look.coatIndex >= 0)
    if (auto coat = PlayerCoatTexture(look.coatIndex)) return coat;
  return SpeciesCoatTexture(look.species, look.seed);
}

std::shared_ptr<engine::Material> MakeAnimalMaterial(const AnimalLook& look) {
  auto material = std::make_shared<engine::Material>("Standard", std::string(SpeciesName(look.species)));
  material->SetColor(engine::Color::White());
  material->SetMainTexture(CoatTextureFor(look));
  return material;
}

engine::SkinnedMeshRenderer* AttachAnimalModel(const AnimalLook& look, engine::GameObject* owner) {
  if (!owner) return nullptr;
  const auto skeleton = AnimalSkeleton(ShapeOf(look.species));
  std::vector<engine::Transform*> bones(skeleton.size(), nullptr);
  for (size_t i = 0; i < skeleton.size(); ++i) {
    const BonePlacement& placement = skeleton[i];
    // Parents must precede their children in the skeleton, because bones[parent] is filled by an
    // earlier pass of this loop.
    engine::Transform* parent =
        placement.parent < 0 ? owner->transform() : bones[static_cast<size_t>(placement.parent)];
    engine::Vector3 parentPosition =
        placement.parent < 0 ? engine::Vector3(0) : skeleton[static_cast<size_t>(placement.parent)].position;
    engine::GameObject* bone = engine::GameObject::Create(std::string(placement.name), parent);
    bone->SetLayer(owner->layer());
    // Skeleton positions share one space, so the parent's is subtracted: a parent at height 0.6
    // and a child at 0.8 give a local height of 0.2.
    bone->transform()->SetLocalPosition(placement.position - parentPosition);
    bones[i] = bone->transform();
  }
  auto* renderer = owner->AddComponent<engine::SkinnedMeshRenderer>();
  renderer->SetSharedMesh(AnimalMesh(look.species));
  renderer->SetBones(bones);
  renderer->SetRootBone(bones[BoneCG]);
  renderer->SetSharedMaterial(MakeAnimalMaterial(look));
  return renderer;
}

engine::GameObject* BuildAnimalModel(const AnimalLook& look, engine::Transform* parent) {
  engine::GameObject* model = parent ? engine::GameObject::Create(std::string(SpeciesName(look.species)), parent)
                                     : engine::GameObject::Create(std::string(SpeciesName(look.species)));
  if (parent) model->SetLayer(parent->gameObject()->layer());
  // The scale sits on the model object and reaches the bones through the hierarchy;
  // AttachAnimalModel itself ignores look.scale.
  model->transform()->SetLocalScale(engine::Vector3(look.scale));
  AttachAnimalModel(look, model);
  return model;
}

namespace {
engine::Transform* DirectChild(engine::Transform* t, std::string_view name) {
  for (engine::Transform* c : t->children())
    if (c->name() == name) return c;
  return nullptr;
}
}  // namespace

engine::Transform* FindChainBone(engine::Transform* from, std::string_view boneName) {
  if (!from) return nullptr;
  engine::Transform* at = DirectChild(from, kBoneChain[0]);
  if (!at)  // the model may sit one level below the given object
    for (engine::Transform* c : from->children())
      if ((at = DirectChild(c, kBoneChain[0]))) break;
  // On each pass `at` is the bone named kBoneChain[i]. A missing link makes it null and ends the
  // walk, and a name outside the chain, such as an ear's, also ends in nullptr.
  for (size_t i = 0; at && i < kBoneChain.size(); ++i) {
    if (kBoneChain[i] == boneName) return at;
    if (i + 1 < kBoneChain.size()) at = DirectChild(at, kBoneChain[i + 1]);
  }
  return nullptr;
}

}  // namespace Quorvane::Art
