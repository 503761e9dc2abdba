#include "game/testworld/TestWorld.h"

#include <cmath>
#include <string>

#include "engine/animal/Animal.h"
#include "engine/animal/AnimalInput.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshModifierVolume.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "game/Player.h"
#include "game/PlayerAttackTrigger.h"
#include "game/testworld/FollowCamera.h"

namespace Quorvane::Game {

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr int kSamplesPerSide = 101;  // one sample a unit
constexpr float kHillHeight = 0.8f;

float SmoothStep(float edge0, float edge1, float x) {
  float t = engine::math::Clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}

engine::HeightField MakeHeightField() {
  engine::HeightField field;
  field.samplesX = field.samplesZ = kSamplesPerSide;
  field.sizeX = field.sizeZ = TestWorld::kSize;
  field.heights.resize(static_cast<size_t>(kSamplesPerSide) * kSamplesPerSide);
  float spacing = field.SpacingX();
  for (int z = 0; z < kSamplesPerSide; ++z)
    for (int x = 0; x < kSamplesPerSide; ++x)
      field.heights[static_cast<size_t>(z) * kSamplesPerSide + x] =
          TestWorld::GroundHeight(static_cast<float>(x) * spacing - TestWorld::kSize / 2,
                                  static_cast<float>(z) * spacing - TestWorld::kSize / 2);
  return field;
}

void AddTerrain() {
  GameObject* terrain = GameObject::Create("Terrain");
  terrain->SetLayer(TestWorld::kGroundLayer);
  terrain->transform()->SetPosition({-TestWorld::kSize / 2, 0, -TestWorld::kSize / 2});
  terrain->AddComponent<engine::TerrainCollider>()->SetHeightField(MakeHeightField());
}

void AddLake() {
  GameObject* water = GameObject::Create("Water");
  water->SetLayer(TestWorld::kWaterLayer);
  float depth = TestWorld::kLakeDepth + 1;
  water->transform()->SetPosition(TestWorld::kLakeCenter + Vector3(0, TestWorld::kWaterLevel - depth / 2, 0));
  auto* volume = water->AddComponent<engine::BoxCollider>();
  volume->SetIsTrigger(true);
  volume->SetSize({TestWorld::kLakeRadius * 2, depth, TestWorld::kLakeRadius * 2});
  // Agents go round the lake; only the player swims across.
  auto* deep = water->AddComponent<engine::NavMeshModifierVolume>();
  deep->size = {TestWorld::kLakeRadius * 1.6f, depth + 2, TestWorld::kLakeRadius * 1.6f};
  deep->area = engine::NavArea::NotWalkable;
}

void AddRock(const std::string& name, float x, float z, const Vector3& size, float yaw) {
  GameObject* rock = GameObject::Create(name);
  rock->SetLayer(TestWorld::kGroundLayer);
  float base = TestWorld::GroundHeight(x, z);
  rock->transform()->SetPosition({x, base + size.y / 2 - 0.2f, z});
  rock->transform()->SetEulerAngles({0, yaw, 0});
  rock->AddComponent<engine::BoxCollider>()->SetSize(size);
}

void AddAttackTrigger(GameObject* player, const std::string& name, int index, const Vector3& at, float radius) {
  GameObject* volume = GameObject::Create(name, player->transform());
  volume->SetLayer(TestWorld::kPlayerLayer);
  volume->transform()->SetLocalPosition(at);
  volume->AddComponent<engine::SphereCollider>()->SetRadius(radius);
  volume->AddComponent<PlayerAttackTrigger>()->index = index;
}

// Walls round the edge, so nothing walks off the world.
void AddBoundary() {
  const float half = TestWorld::kSize / 2, height = 4, thickness = 1;
  struct Side {
    const char* name;
    Vector3 at, size;
  };
  const Side sides[] = {
      {"Boundary North", {0, height / 2, half}, {TestWorld::kSize, height, thickness}},
      {"Boundary South", {0, height / 2, -half}, {TestWorld::kSize, height, thickness}},
      {"Boundary East", {half, height / 2, 0}, {thickness, height, TestWorld::kSize}},
      {"Boundary West", {-half, height / 2, 0}, {thickness, height, TestWorld::kSize}},
  };
  for (const Side& side : sides) {
    GameObject* wall = GameObject::Create(side.name);
    wall->SetLayer(TestWorld::kGroundLayer);
    wall->transform()->SetPosition(side.at);
    wall->AddComponent<engine::BoxCollider>()->SetSize(side.size);
  }
}

GameObject* AddPlayer() {
  GameObject* player = GameObject::Create("Player", false);
  player->SetTag("Player");
  player->SetLayer(TestWorld::kPlayerLayer);
  player->transform()->SetPosition(TestWorld::kPlayerStart);

  auto* body = player->AddComponent<engine::Rigidbody>();
  body->SetMass(25);
  body->SetFreezeRotation(true);
  // A four-legged body lies along its heading.
  auto* capsule = player->AddComponent<engine::CapsuleCollider>();
  capsule->SetDirection(2);
  capsule->SetRadius(0.45f);
  capsule->SetHeight(1.6f);
  capsule->SetCenter({0, 0.45f, 0});

  auto* animal = player->AddComponent<engine::Animal>();
  animal->groundLayers = 1 << TestWorld::kGroundLayer;
  animal->waterLayers = 1 << TestWorld::kWaterLayer;
  // Jaws, left and right paw, and a pounce with the whole front of the body.
  animal->attacks = {{1, 0.5f}, {2, 0.55f}, {3, 0.55f}, {4, 0.7f}};
  player->AddComponent<engine::AnimalInput>();
  player->AddComponent<Player>();

  player->SetActive(true);
  AddAttackTrigger(player, "AttackTrigger Jaws", 1, {0, 0.6f, 1.05f}, 0.45f);
  AddAttackTrigger(player, "AttackTrigger Left Paw", 2, {-0.3f, 0.3f, 0.95f}, 0.4f);
  AddAttackTrigger(player, "AttackTrigger Right Paw", 3, {0.3f, 0.3f, 0.95f}, 0.4f);
  AddAttackTrigger(player, "AttackTrigger Pounce", 4, {0, 0.5f, 1.2f}, 0.6f);
  animal->RefreshAttackTriggers();
  return player;
}

void AddCamera(GameObject* player) {
  GameObject* camera = GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  auto* follow = camera->AddComponent<FollowCamera>();
  follow->target = player->transform();
  follow->SnapBehindTarget();
}

}  // namespace

float TestWorld::GroundHeight(float x, float z) {
  float fromStart = std::sqrt(x * x + z * z);
  float fromLake = std::sqrt((x - kLakeCenter.x) * (x - kLakeCenter.x) + (z - kLakeCenter.z) * (z - kLakeCenter.z));
  float hills = kHillHeight * std::sin(x * 0.15f) * std::cos(z * 0.11f);
  hills *= SmoothStep(kFlatRadius, kFlatRadius + 8, fromStart) * SmoothStep(kLakeRadius, kLakeRadius + 4, fromLake);
  float basin = kLakeDepth * (1 - SmoothStep(kLakeRadius * 0.2f, kLakeRadius, fromLake));  // shores under 30 degrees
  return kGroundHeight + hills - basin;
}

void BuildTestWorld(engine::Scene&) {
  AddTerrain();
  AddLake();
  AddRock("Rock North West", -10, 10, {2, 2, 2}, 20);
  AddRock("Rock South", 8, -14, {3, 2, 1.5f}, -35);
  AddRock("Rock West", -16, -6, {1.5f, 3, 1.5f}, 0);
  AddBoundary();
  GameObject* player = AddPlayer();
  AddCamera(player);
}

}  // namespace Quorvane::Game
