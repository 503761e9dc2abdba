#pragma once
#include "content/art/AnimalKinds.h"
#include "content/art/MeshBuilder.h"

namespace Quorvane::Art {

// Which part of an animal a vertex belongs to (the mesh builder's tag), for coat mapping and morphs.
enum class AnimalPart : int { Body, Neck, Head, Jaw, Tongue, Nose, Eye, Ear, Horn, FrontLeg, HindLeg, Hoof, Tail };

// Eyes, noses, tongues, hooves and horns keep their vertex colour instead of taking the coat.
bool KeepsOwnColour(AnimalPart part);

// An animal's geometry before it becomes a mesh, with the landmarks the morph targets work from.
struct AnimalGeometry {
  MeshBuilder builder;
  Vector3 headCenter{0};
  Vector3 headForward{0, 0, 1};
  Vector3 snoutBase{0};
  float snoutLength = 0;
  float bellyCenterZ = 0;
  float bodyLength = 1;
};

AnimalGeometry BuildAnimalGeometry(Species species);
// Adds the fourteen body-shape morph targets (kBodyBlendShapes, in order).
void AddBodyBlendShapes(engine::Mesh& mesh, const AnimalGeometry& geometry);

}  // namespace Quorvane::Art
