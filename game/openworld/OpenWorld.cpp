#include "game/openworld/OpenWorld.h"

#include <algorithm>
#include <string>

#include "content/art/Vegetation.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshModifierVolume.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "game/openworld/TerrainAreas.h"
#include "game/testworld/PlayerRig.h"

namespace Quorvane::Game {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kRockFreeRadius = 60;  // around the start, where the quests' places lie
constexpr size_t kMaxScatteredRocks = 28;

void AddTerrain() {
  GameObject* terrain = GameObject::Create("Terrain");
  terrain->SetLayer(WorldLayers::kGround);
  terrain->transform()->SetPosition(OpenWorld::FieldOrigin());
  terrain->AddComponent<engine::TerrainCollider>()->SetHeightField(OpenWorld::Field().ToCollider());
  auto* areas = terrain->AddComponent<TerrainAreas>();
  areas->areas = OpenWorld::Field().areas;
  areas->waterLevel = OpenWorld::kWaterLevel;
}

// The lake's water as a volume over its whole basin; the ground around the basin stands above the
// volume's top, so only the lake itself is water.
void AddLake() {
  const Art::WorldAreas& areas = OpenWorld::Field().areas;
  GameObject* water = GameObject::Create("Water");
  water->SetLayer(WorldLayers::kWater);
  const float depth = 6, side = areas.lakeRadius * 3.2f;
  Vector3 centre = OpenWorld::ToWorld(areas.lakeCenter);
  water->transform()->SetPosition({centre.x, OpenWorld::kWaterLevel - depth / 2, centre.z});
  auto* volume = water->AddComponent<engine::BoxCollider>();
  volume->SetIsTrigger(true);
  volume->SetSize({side, depth, side});
  // Agents go round the lake and may wade its edge; only the player swims across. The volume's top lies
  // below the surface, so it marks exactly the ground that is deeper under water than that.
  auto* deep = water->AddComponent<engine::NavMeshModifierVolume>();
  const float below = 20;
  deep->size = {side, below, side};
  deep->center = {0, depth / 2 - OpenWorld::kShallowDepth - below / 2, 0};
  deep->area = engine::NavArea::NotWalkable;
}

void AddRock(const std::string& name, float x, float z, const Vector3& size, float yaw) {
  GameObject* rock = GameObject::Create(name);
  rock->SetLayer(WorldLayers::kGround);
  rock->transform()->SetPosition({x, OpenWorld::GroundHeight(x, z) + size.y / 2 - 0.3f, z});
  rock->transform()->SetEulerAngles({0, yaw, 0});
  rock->AddComponent<engine::BoxCollider>()->SetSize(size);
}

// A few boulders near the start (a quest hides these by name), more over the far country.
void AddRocks() {
  AddRock("Rock North West", -10, 10, {2, 2, 2}, 20);
  AddRock("Rock South", 8, -14, {3, 2, 1.5f}, -35);
  AddRock("Rock West", -16, -6, {1.5f, 3, 1.5f}, 0);

  const Art::HeightField& field = OpenWorld::Field();
  Art::ScatterSettings rocksOnly;
  rocksOnly.forestTreeChance = rocksOnly.openTreeChance = rocksOnly.bushChance = 0;
  rocksOnly.rockChance = 0.05f;
  rocksOnly.dryMargin = 1.5f;
  rocksOnly.maxRockSlope = 30;
  rocksOnly.edgeMargin = OpenWorld::kSize * 0.12f;
  size_t placed = 0;
  for (const Art::PropPlacement& p : Art::ScatterProps(field, OpenWorld::kSeed, rocksOnly)) {
    Vector3 at = OpenWorld::ToWorld({p.position.x, p.position.z});
    if (glm::length(Vector2(at.x, at.z)) < kRockFreeRadius) continue;
    float across = 1.4f + static_cast<float>(p.variant % 5) * 0.35f;
    Vector3 size = Vector3(across, 1 + static_cast<float>(p.variant % 3) * 0.5f, across * 0.8f) * p.scale;
    AddRock("Rock " + std::to_string(++placed), at.x, at.z, size, p.yaw);
    if (placed == kMaxScatteredRocks) break;
  }
}

// Walls along the edges over the rim's high ground, so nothing leaves the world.
void AddBoundary() {
  const engine::HeightField collider = OpenWorld::Field().ToCollider();
  const float low = collider.MinHeight() - 2, high = collider.MaxHeight() + 4, height = high - low;
  const float size = OpenWorld::Field().SizeX(), half = size / 2, thickness = 1;
  const Vector3 middle = OpenWorld::FieldOrigin() + Vector3(half, low + height / 2, half);
  struct Side {
    const char* name;
    Vector3 offset, size;
  };
  const Side sides[] = {
      {"Boundary North", {0, 0, half}, {size, height, thickness}},
      {"Boundary South", {0, 0, -half}, {size, height, thickness}},
      {"Boundary East", {half, 0, 0}, {thickness, height, size}},
      {"Boundary West", {-half, 0, 0}, {thickness, height, size}},
  };
  for (const Side& side : sides) {
    GameObject* wall = GameObject::Create(side.name);
    wall->SetLayer(WorldLayers::kBoundary);
    wall->transform()->SetPosition(middle + side.offset);
    wall->AddComponent<engine::BoxCollider>()->SetSize(side.size);
  }
}

}  // namespace

const Art::HeightField& OpenWorld::Field() {
  static const Art::HeightField field = [] {
    Art::HeightField f = Art::GenerateWorldHeights(kSeed, kSize);
    f.waterLevel = kWaterLevel;
    return f;
  }();
  return field;
}

Vector3 OpenWorld::FieldOrigin() {
  Vector2 meadow = Field().areas.meadowCenter;
  return {-meadow.x, 0, -meadow.y};
}

Vector3 OpenWorld::ToWorld(Vector2 p) {
  Vector3 origin = FieldOrigin();
  Vector3 at{p.x + origin.x, 0, p.y + origin.z};
  at.y = GroundHeight(at.x, at.z);
  return at;
}

Vector2 OpenWorld::ToField(float x, float z) {
  Vector3 origin = FieldOrigin();
  return {x - origin.x, z - origin.z};
}

float OpenWorld::GroundHeight(float x, float z) {
  Vector2 p = ToField(x, z);
  return Field().HeightAt(p.x, p.y);
}

Vector3 OpenWorld::PlayerStart() { return {0, GroundHeight(0, 0), 0}; }

void BuildOpenWorld(engine::Scene&) {
  AddTerrain();
  AddLake();
  AddRocks();
  AddBoundary();
  AddPlayerRig(OpenWorld::PlayerStart());
}

}  // namespace Quorvane::Game
