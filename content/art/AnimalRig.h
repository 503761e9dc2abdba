#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/art/AnimalKinds.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace Quorvane::Art {

// The spine chain every animal carries, from the root; props find bones by walking it name by name.
inline constexpr std::array<std::string_view, 9> kBoneChain = {"CG",   "Pelvis", "Spine", "Spine1", "Spine2",
                                                               "Neck", "Head",   "Jaw",   "Tongue"};

// Bone indexes in the skinned mesh (the renderer's bones are in this order).
enum Bone : int {
  BoneCG,
  BonePelvis,
  BoneSpine,
  BoneSpine1,
  BoneSpine2,
  BoneNeck,
  BoneHead,
  BoneJaw,
  BoneTongue,
  BoneThighL,
  BoneShinL,
  BoneThighR,
  BoneShinR,
  BoneArmL,
  BoneForearmL,
  BoneArmR,
  BoneForearmR,
  BoneTail,
  BoneTail1,
  BoneTail2,
  BoneEarL,
  BoneEarR,
  BoneCount
};

struct BonePlacement {
  std::string_view name;
  int parent;                   // -1 for the root
  engine::Vector3 position{0};  // in model space at bind time (rotations are all identity there)
};

// The skeleton of a species: bone names, parents and bind positions.
std::array<BonePlacement, BoneCount> AnimalSkeleton(const SpeciesShape& shape);

// The fourteen body-shape morph targets of the player's animal, in the order the customization uses.
inline constexpr std::array<std::string_view, 14> kBodyBlendShapes = {
    "eyes",      "head1",    "head2",     "head3",    "ears",      "bellyThin", "bellyFat",
    "neckThick", "neckThin", "armsThick", "armsThin", "legsThick", "legsThin",  "tail"};

// A species' skinned mesh: bone weights and bind poses for AnimalSkeleton, planar UVs for the coat
// textures, vertex colours for eyes, nose, hooves and such, and the fourteen body-shape morph targets.
std::shared_ptr<engine::Mesh> BuildAnimalMesh(Species species);

}  // namespace Quorvane::Art
