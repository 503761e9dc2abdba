/*
 * Builds quest pieces in code: coloured meshes, a child object that draws one, a trigger on the
 * ground and an animal that walks by navigation. The mesh functions collect shapes in a
 * MeshBuilder, where SetColor holds for the shapes added after it, and return a new mesh. Visual
 * draws a mesh with a white material, which leaves those colours unchanged. TriggerAt and
 * AnimalActor take x and z and get the height from Ground.
 */
#include "quests/QuestProps.h"

#include "content/art/AnimalKinds.h"
#include "content/art/AnimalModel.h"
#include "content/art/AnimalPoseAnimator.h"
#include "content/art/MeshBuilder.h"
#include "engine/animal/Animal.h"
#include "engine/animal/AnimalAI.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/testworld/PlayerRig.h"
#include "game/testworld/WorldGround.h"
#include "world/WorldData.h"

namespace Quorvane::Data::Levels::QuestProps {

using engine::GameObject;
using engine::Vector3;

std::shared_ptr<engine::Mesh> BoxMesh(const std::string& name, const Vector3& size, const engine::Color& c) {
  Art::MeshBuilder b;
  b.SetColor(c);
  // Raised by half its height, the box stands on its origin: a height of 2 spans y from 0 to 2.
  b.AddBox({0, size.y / 2, 0}, size / 2.f);
  return b.ToMesh(name, false);
}

std::shared_ptr<engine::Mesh> ConeMesh(const std::string& name, float radius, float height, const engine::Color& c) {
  Art::MeshBuilder b;
  b.SetColor(c);
  b.AddCone({0, 0, 0}, radius, {0, height, 0}, 8);
  return b.ToMesh(name, false);
}

std::shared_ptr<engine::Mesh> SphereMesh(const std::string& name, float radius, const engine::Color& c) {
  Art::MeshBuilder b;
  b.SetColor(c);
  // Centred on the origin, unlike the box and the cone, which stand on it; to rest on the ground
  // it must be raised by its radius.
  b.AddEllipsoid({0, 0, 0}, {0, 0, 1}, radius, radius, 10, 8);
  return b.ToMesh(name, false);
}

std::shared_ptr<engine::Mesh> FlagMesh(const std::string& name, float height, const engine::Color& cloth) {
  Art::MeshBuilder b;
  b.SetColor({0.55f, 0.42f, 0.3f, 1});
  b.AddTube({{{0, 0, 0}, 0.07f, 0.07f}, {{0, height, 0}, 0.05f, 0.05f}}, 6);
  b.SetColor({0.95f, 0.8f, 0.2f, 1});
  b.AddEllipsoid({0, height + 0.06f, 0}, {0, 0.08f, 0}, 0.09f, 0.09f, 6, 3);
  // The cloth: two panels with a kink, as if the wind held it out.
  b.SetColor(cloth);
  // For a height of 3 the cloth runs from y 2.95 down to 2.25 at the pole and ends in a point at y
  // 2.6.
  const float top = height - 0.05f, bottom = height - 0.75f;
  const Vector3 a{0, top, 0}, c{0, bottom, 0}, midTop{0.55f, top - 0.05f, 0.12f},
      midBottom{0.55f, bottom + 0.02f, 0.12f};
  const Vector3 tip{1.1f, (top + bottom) * 0.5f, -0.02f};
  // Each panel twice, once wound for each face (the cloth is seen from both sides).
  for (bool back : {false, true}) {
    auto add = [&](const Vector3& p, const Vector3& q, const Vector3& r) {
      if (back)
        b.AddTriangle({p}, {r}, {q}, (p + q + r) / 3.f);
      else
        b.AddTriangle({p}, {q}, {r}, (p + q + r) / 3.f);
    };
    // The first two triangles make the panel from the pole to the kink; the third narrows from the
    // kink to the tip.
    add(a, midTop, c);
    add(c, midTop, midBottom);
    add(midTop, tip, midBottom);
  }
  return b.ToMesh(name, false);
}

std::shared_ptr<engine::Mesh> OakMesh() {
  Art::MeshBuilder b;
  b.SetColor({0.36f, 0.25f, 0.14f, 1});
  // The trunk goes up to y 2.8, while the limbs start at 2.6 or 2.7, inside it, so no gap shows
  // where they fork.
  b.AddTube({{{0, 0, 0}, 0.75f, 0.75f}, {{0, 1.2f, 0}, 0.5f, 0.5f}, {{0.1f, 2.8f, 0}, 0.42f, 0.42f}}, 8);
  b.AddTube({{{0.1f, 2.6f, 0}, 0.3f, 0.3f}, {{1.4f, 4.2f, 0.3f}, 0.18f, 0.18f}}, 6);
  b.AddTube({{{0.1f, 2.6f, 0}, 0.3f, 0.3f}, {{-1.2f, 4.4f, -0.4f}, 0.18f, 0.18f}}, 6);
  b.AddTube({{{0.1f, 2.7f, 0}, 0.3f, 0.3f}, {{0.2f, 4.6f, 1.2f}, 0.16f, 0.16f}}, 6);
  // The crown: overlapping clumps of leaves, darker below.
  const struct {
    Vector3 at;
    float radius;
    float shade;
  } clumps[] = {{{0, 5.2f, 0}, 2.6f, 1.0f},          {{1.9f, 4.6f, 0.5f}, 1.7f, 0.9f},
                {{-1.8f, 4.7f, -0.6f}, 1.8f, 0.9f},  {{0.3f, 4.5f, 1.9f}, 1.6f, 0.85f},
                {{-0.4f, 4.4f, -1.9f}, 1.6f, 0.85f}, {{0.2f, 6.4f, 0.2f}, 1.6f, 1.1f}};
  for (const auto& clump : clumps) {
    // The shade scales all three channels alike: green is 0.42 x 0.85 = 0.357 on the darkest
    // clumps and 0.42 x 1.1 = 0.462 on the top one.
    b.SetColor({0.22f * clump.shade, 0.42f * clump.shade, 0.16f * clump.shade, 1});
    b.AddEllipsoid(clump.at, {0, clump.radius * 0.8f, 0}, clump.radius, clump.radius, 8, 4);
  }
  return b.ToMesh("OldOak", false);
}

std::shared_ptr<engine::Mesh> PawPrintMesh() {
  Art::MeshBuilder b;
  b.SetColor({0.8f, 0.74f, 0.66f, 1});  // light, so the colour the trail paints it shows
  b.AddEllipsoid({0, 0.01f, 0}, {0, 0, 0.07f}, 0.08f, 0.015f, 6, 2);
  // The two inner toes sit further forward, at z 0.12 against 0.09. Comparing floats with == works
  // here because x holds the very same literals; changing one means changing both places.
  for (float x : {-0.075f, -0.026f, 0.026f, 0.075f})
    b.AddEllipsoid({x, 0.01f, x == -0.075f || x == 0.075f ? 0.09f : 0.12f}, {0, 0, 0.025f}, 0.025f, 0.012f, 5, 2);
  return b.ToMesh("PawPrint", false);
}

std::shared_ptr<engine::Mesh> ArrowMesh(const engine::Color& c) {
  Art::MeshBuilder b;
  b.SetColor(c);
  // The shaft ends at z 0.1, where the wider head begins, so the arrow runs from -0.45 to 0.55,
  // one unit long.
  b.AddTube({{{0, 0, -0.45f}, 0.09f, 0.09f}, {{0, 0, 0.1f}, 0.09f, 0.09f}}, 8);
  b.AddCone({0, 0, 0.1f}, 0.26f, {0, 0, 0.55f}, 8);
  return b.ToMesh("QuestArrow", false);
}

GameObject* Visual(engine::Transform* parent, const std::shared_ptr<engine::Mesh>& mesh, const Vector3& localPosition) {
  GameObject* visual = GameObject::Create("Visual", parent);
  visual->transform()->SetLocalPosition(localPosition);
  auto* renderer = visual->AddComponent<engine::MeshRenderer>();
  renderer->SetSharedMesh(mesh);
  auto material = std::make_shared<engine::Material>("Standard", "Quest Prop");
  material->SetColor(engine::Color::White());
  renderer->SetSharedMaterial(material);
  return visual;
}

float Ground(float x, float z) { return Game::GroundHeightAt(x, z); }

GameObject* TriggerAt(engine::Transform* parent, const std::string& name, float x, float z, float radius) {
  GameObject* object = GameObject::Create(name, parent);
  object->SetLayer(kTriggerLayer);
  // Set as a world position after parenting, so the parent's own place does not shift the trigger
  // off the ground point.
  object->transform()->SetPosition({x, Ground(x, z), z});
  auto* trigger = object->AddComponent<engine::SphereCollider>();
  trigger->SetIsTrigger(true);
  trigger->SetRadius(radius);
  // The centre is lifted by half the radius, which puts more of the sphere above ground: a radius
  // of 2 reaches from 1 below to 3 above.
  trigger->SetCenter({0, radius * 0.5f, 0});
  return object;
}

GameObject* AnimalActor(engine::Transform* parent, const std::string& name, const std::string& species, float x,
                        float z) {
  GameObject* go = GameObject::Create(name, parent);
  go->SetLayer(kAnimalLayer);
  go->transform()->SetPosition({x, Ground(x, z) + 0.05f, z});
  auto* body = go->AddComponent<engine::Rigidbody>();
  body->SetMass(20);
  // Collisions can push the animal but not tip it over.
  body->SetFreezeRotation(true);
  auto* capsule = go->AddComponent<engine::CapsuleCollider>();
  capsule->SetDirection(2);
  capsule->SetRadius(0.4f);
  capsule->SetHeight(1.4f);
  capsule->SetCenter({0, 0.45f, 0});
  auto* animal = go->AddComponent<engine::Animal>();
  // These fields are bit masks, not layer numbers: layer 3, for example, would be 1 << 3 = 8.
  animal->groundLayers = 1 << Game::WorldLayers::kGround;
  animal->waterLayers = 1 << Game::WorldLayers::kWater;
  auto* agent = go->AddComponent<engine::NavMeshAgent>();
  agent->SetRadius(0.4f);
  agent->SetHeight(1);
  go->AddComponent<engine::AnimalAI>();
  Art::AnimalLook look;
  // An unknown species name gives a fox instead of a failure. The scale below is still looked up
  // by the name passed in.
  if (!Art::SpeciesFromName(species, look.species)) look.species = Art::Species::Fox;
  // As big as the world's own animals of its kind, and moving as they do.
  static const Game::WorldData world = Game::WorldData::Load(Game::WorldData::DefaultFolder());
  if (const Game::SpeciesData* kind = world.FindSpecies(species)) look.scale = kind->scale;
  Art::BuildAnimalModel(look, go->transform())->AddComponent<Art::AnimalPoseAnimator>();
  return go;
}

}  // namespace Quorvane::Data::Levels::QuestProps
