/*
 * Builds a small world centred on the origin: terrain, lake, rocks, edge walls and the player's
 * rig. GroundHeight is the single source of the land's shape; the height field samples it across
 * the whole square and the rocks are seated by it. A change there therefore moves the collider and
 * the rocks together, but not the water, whose level is a constant of its own.
 */
#include "game/testworld/TestWorld.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshModifierVolume.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "game/testworld/PlayerRig.h"

namespace Quorvane::Game {

using engine::GameObject;
using engine::Vector3;

namespace {

// 101 samples enclose 100 gaps, which matches kSize; change both to keep the spacing.
constexpr int kSamplesPerSide = 101;  // one sample a unit
constexpr float kHillHeight = 0.8f;

// Goes from 0 at edge0 to 1 at edge1, level at both ends, so blended ground meets without a
// crease. The edges must differ, as their difference is the divisor. For edges 12 and 20, x = 14
// gives t = 0.25 and a result of about 0.16.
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
  // Rows run along x, one after another in z. The grid counts from the terrain's corner, so half
  // the size is subtracted: sample 0 lies at -50, sample 50 at 0 and sample 100 at 50.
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
  // The same half-size shift as in the sampling; if only one changed, the collider would no longer
  // agree with GroundHeight.
  terrain->transform()->SetPosition({-TestWorld::kSize / 2, 0, -TestWorld::kSize / 2});
  terrain->AddComponent<engine::TerrainCollider>()->SetHeightField(MakeHeightField());
}

void AddLake() {
  GameObject* water = GameObject::Create("Water");
  water->SetLayer(TestWorld::kWaterLayer);
  float depth = TestWorld::kLakeDepth + 1;
  // Depth is 4, so the box is centred at -2 and spans -4 to 0: its top is the water surface and
  // its bottom lies below the deepest bed at -2.5.
  water->transform()->SetPosition(TestWorld::kLakeCenter + Vector3(0, TestWorld::kWaterLevel - depth / 2, 0));
  auto* volume = water->AddComponent<engine::BoxCollider>();
  volume->SetIsTrigger(true);
  volume->SetSize({TestWorld::kLakeRadius * 2, depth, TestWorld::kLakeRadius * 2});
  // Agents go round the lake; only the player swims across.
  auto* deep = water->AddComponent<engine::NavMeshModifierVolume>();
  // Along each axis this reaches 8 units from the centre, 2 short of the lake's radius.
  deep->size = {TestWorld::kLakeRadius * 1.6f, depth + 2, TestWorld::kLakeRadius * 1.6f};
  deep->area = engine::NavArea::NotWalkable;
}

void AddRock(const std::string& name, float x, float z, const Vector3& size, float yaw) {
  GameObject* rock = GameObject::Create(name);
  rock->SetLayer(TestWorld::kGroundLayer);
  float base = TestWorld::GroundHeight(x, z);
  // Sunk by 0.2 so that uneven ground is less likely to leave a gap beneath. On ground at 0.5, a
  // rock 2 high spans 0.3 to 2.3.
  rock->transform()->SetPosition({x, base + size.y / 2 - 0.2f, z});
  rock->transform()->SetEulerAngles({0, yaw, 0});
  rock->AddComponent<engine::BoxCollider>()->SetSize(size);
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

}  // namespace

float TestWorld::GroundHeight(float x, float z) {
  float fromStart = std::sqrt(x * x + z * z);
  float fromLake = std::sqrt((x - kLakeCenter.x) * (x - kLakeCenter.x) + (z - kLakeCenter.z) * (z - kLakeCenter.z));
  float hills = kHillHeight * std::sin(x * 0.15f) * std::cos(z * 0.11f);
  // The factors multiply, so either one at 0 flattens the hills: near the start and anywhere
  // inside the lake's radius.
  hills *= SmoothStep(kFlatRadius, kFlatRadius + 8, fromStart) * SmoothStep(kLakeRadius, kLakeRadius + 4, fromLake);
  // Full depth holds within 2 units of the centre; at 6 units half remains, putting the bed at 0.5
  // - 1.5 = -1. The steepest slope is 1.5 * 3 / 8, about 0.56, so a deeper or narrower lake gets
  // steeper shores.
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
  // The start's height equals the ground there, since neither hills nor basin reach it.
  AddPlayerRig(TestWorld::kPlayerStart);
}

}  // namespace Quorvane::Game
