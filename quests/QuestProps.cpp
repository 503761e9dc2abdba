#include "quests/QuestProps.h"

#include "content/art/AnimalKinds.h"
#include "content/art/AnimalModel.h"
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

namespace Quorvane::Data::Levels::QuestProps {

using engine::GameObject;
using engine::Vector3;

std::shared_ptr<engine::Mesh> BoxMesh(const std::string& name, const Vector3& size, const engine::Color& c) {
  Art::MeshBuilder b;
  b.SetColor(c);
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
  b.AddEllipsoid({0, 0, 0}, {0, 0, 1}, radius, radius, 10, 8);
  return b.ToMesh(name, false);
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
  object->transform()->SetPosition({x, Ground(x, z), z});
  auto* trigger = object->AddComponent<engine::SphereCollider>();
  trigger->SetIsTrigger(true);
  trigger->SetRadius(radius);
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
  body->SetFreezeRotation(true);
  auto* capsule = go->AddComponent<engine::CapsuleCollider>();
  capsule->SetDirection(2);
  capsule->SetRadius(0.4f);
  capsule->SetHeight(1.4f);
  capsule->SetCenter({0, 0.45f, 0});
  auto* animal = go->AddComponent<engine::Animal>();
  animal->groundLayers = 1 << Game::WorldLayers::kGround;
  animal->waterLayers = 1 << Game::WorldLayers::kWater;
  auto* agent = go->AddComponent<engine::NavMeshAgent>();
  agent->SetRadius(0.4f);
  agent->SetHeight(1);
  go->AddComponent<engine::AnimalAI>();
  Art::AnimalLook look;
  if (!Art::SpeciesFromName(species, look.species)) look.species = Art::Species::Fox;
  Art::BuildAnimalModel(look, go->transform());
  return go;
}

}  // namespace Quorvane::Data::Levels::QuestProps
