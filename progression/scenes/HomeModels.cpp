#include "progression/scenes/HomeModels.h"

#include "content/art/MeshBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Quorvane::Progression::HomeModels {

using Art::MeshBuilder;
using engine::Color;
using engine::Vector3;
using Type = Data::Home::HomeData::ImprovementType;

namespace {

const Color kWood{0.55f, 0.38f, 0.2f, 1};
const Color kDarkWood{0.4f, 0.26f, 0.13f, 1};
const Color kStone{0.6f, 0.6f, 0.62f, 1};
const Color kLeaves{0.25f, 0.55f, 0.22f, 1};

void Track(MeshBuilder& b) {
  b.SetColor({0.72f, 0.55f, 0.35f, 1});
  b.AddBox({0, 0.05f, 0}, {0.9f, 0.05f, 1.8f});
  b.SetColor(Color::White());
  for (float z : {-1.2f, 0.f, 1.2f}) b.AddBox({0, 0.11f, z}, {0.9f, 0.01f, 0.06f});
}

void Post(MeshBuilder& b) {
  b.SetColor(kWood);
  b.AddBox({0, 0.8f, 0}, {0.18f, 0.8f, 0.18f});
  b.SetColor(kDarkWood);
  for (float y : {0.5f, 1.0f}) b.AddBox({0, y, 0}, {0.22f, 0.06f, 0.22f});
  b.SetColor({0.85f, 0.2f, 0.2f, 1});
  b.AddBox({0, 1.65f, 0}, {0.25f, 0.05f, 0.25f});
}

void Pool(MeshBuilder& b, float radius) {
  b.SetColor(kStone);
  b.AddBox({0, 0.08f, 0}, {radius + 0.2f, 0.08f, radius + 0.2f});
  b.SetColor({0.2f, 0.45f, 0.85f, 1});
  b.AddBox({0, 0.17f, 0}, {radius, 0.02f, radius});
}

void Bush(MeshBuilder& b, float height) {
  b.SetColor(kDarkWood);
  b.AddBox({0, height * 0.3f, 0}, {0.12f, height * 0.3f, 0.12f});
  b.SetColor(kLeaves);
  b.AddEllipsoid({0, height * 0.75f, 0}, {0, height * 0.35f, 0}, height * 0.45f, height * 0.45f, 7, 5);
  b.SetColor({0.8f, 0.1f, 0.25f, 1});
  for (int i = 0; i < 5; ++i) {
    const float a = i * 1.256f;
    b.AddBox({std::cos(a) * height * 0.42f, height * 0.7f, std::sin(a) * height * 0.42f}, Vector3(0.07f));
  }
}

void Den(MeshBuilder& b, float size) {
  b.SetColor({0.45f, 0.6f, 0.3f, 1});
  b.AddEllipsoid({0, 0.1f, 0}, {0, 0.1f, 0}, size, size, 8, 3);
  b.SetColor(kDarkWood);
  b.AddCone({0, 0.2f, 0}, size * 0.9f, {0, size * 1.3f, 0}, 6);
}

}  // namespace

std::shared_ptr<engine::Mesh> Fence(engine::Vector2 size) {
  MeshBuilder b;
  const float hx = size.x / 2, hz = size.y / 2;
  b.SetColor(kWood);
  for (float x : {-hx, hx})
    for (float z : {-hz, hz}) b.AddBox({x, 0.5f, z}, {0.08f, 0.5f, 0.08f});
  b.SetColor(kDarkWood);
  for (float y : {0.35f, 0.75f}) {
    b.AddBox({0, y, -hz}, {hx, 0.04f, 0.03f});
    b.AddBox({0, y, hz}, {hx, 0.04f, 0.03f});
    b.AddBox({-hx, y, 0}, {0.03f, 0.04f, hz});
    b.AddBox({hx, y, 0}, {0.03f, 0.04f, hz});
  }
  return b.ToMesh("HomeFence", false);
}

std::shared_ptr<engine::Mesh> Improvement(Type type) {
  MeshBuilder b;
  switch (type) {
    case Type::Speed:
      Track(b);
      break;
    case Type::Attack:
      Post(b);
      break;
    case Type::Swim:
      Pool(b, 1.5f);
      break;
    case Type::Energy:
      Bush(b, 1.6f);
      break;
    case Type::Life:
      Den(b, 1.4f);
      break;
  }
  return b.ToMesh("HomeImprovement", false);
}

std::shared_ptr<engine::Mesh> PortalArch(float width, float height) {
  MeshBuilder b;
  b.SetColor(kStone);
  const float hw = width / 2;
  for (float x : {-hw, hw}) b.AddBox({x, height / 2, 0}, {0.3f, height / 2, 0.3f});
  b.AddBox({0, height + 0.2f, 0}, {hw + 0.4f, 0.25f, 0.35f});
  b.SetColor({0.55f, 0.35f, 0.9f, 0.8f});
  b.AddBox({0, height / 2, 0}, {hw - 0.3f, height / 2, 0.03f});
  return b.ToMesh("PortalArch", false);
}

std::shared_ptr<engine::Mesh> Slab(Vector3 size, Color colour, bool topAtOrigin) {
  MeshBuilder b;
  b.SetColor(colour);
  b.AddBox({0, topAtOrigin ? -size.y / 2 : 0, 0}, size / 2.f);
  return b.ToMesh("HomeSlab", false);
}

std::shared_ptr<engine::Material> PropMaterial() {
  static std::shared_ptr<engine::Material> material = [] {
    auto m = std::make_shared<engine::Material>("Standard", "HomeProps");
    m->SetColor(Color::White());
    return m;
  }();
  return material;
}

engine::GameObject* AddModel(const char* name, engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh) {
  engine::GameObject* model = engine::GameObject::Create(name, parent);
  auto* renderer = model->AddComponent<engine::MeshRenderer>();
  renderer->SetSharedMesh(std::move(mesh));
  renderer->SetSharedMaterial(PropMaterial());
  return model;
}

}  // namespace Quorvane::Progression::HomeModels
