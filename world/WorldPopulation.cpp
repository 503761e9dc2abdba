#include "world/WorldPopulation.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/GameData.h"
#include "data/MoneyData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/StateDump.h"
#include "engine/core/Templates.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Localization.h"
#include "engine/platform/ObjectPool.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Screen.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/GameState.h"
#include "game/Player.h"
#include "game/PopupController.h"
#include "game/testworld/WorldGround.h"
#include "progression/upgrades/PlayerUpgrades.h"
#include "world/AnimalBotBase.h"
#include "world/BotController.h"
#include "world/FoodController.h"
#include "world/ItemController.h"
#include "world/LevelDependentSpawner.h"
#include "world/WorldData.h"
#include "world/WorldTemplates.h"

namespace Quorvane::Game {

using engine::GameObject;

namespace {

// Objects of a scene being built are still asleep, so the usual searches do not see them yet.
template <class T>
T* FindInScene(engine::Scene& scene) {
  for (const auto& object : scene.objects())
    if (T* found = object->GetComponent<T>()) return found;
  return nullptr;
}

template <class S>
void Configure(S& spawner, const SpawnerData& data, PopupController* popup) {
  spawner.maxObjectCount = data.maxObjectCount;
  spawner.spawnTime = data.spawnTime;
  spawner.spawnMinRadius = data.spawnMinRadius;
  spawner.spawnMaxRadius = data.spawnMaxRadius;
  spawner.spawnDestroyRadius = data.spawnDestroyRadius;
  spawner.raycastMask = data.raycastMask;
  spawner.allowToSpawnMask = data.allowToSpawnMask;
  spawner.popup = popup;
}

void AddBotControllers(const WorldData& world, PopupController* popup) {
  for (const SpawnerData& data : world.botControllers) {
    GameObject* object = GameObject::Create("Spawner " + data.name);
    object->AddComponentWith<BotController>([&](BotController& spawner) {
      Configure(spawner, data, popup);
      spawner.botNames = data.names;
    });
  }
}

void AddMateSpawner(const WorldData& world, PopupController* popup) {
  const SpawnerData& data = world.levelDependentSpawner;
  GameObject::Create("Spawner " + data.name)->AddComponentWith<LevelDependentSpawner>([&](LevelDependentSpawner& s) {
    Configure(s, data, popup);
    s.consortName = data.names.front();
  });
}

void AddItemController(const WorldData& world, PopupController* popup, Player* player) {
  const SpawnerData& data = world.itemController;
  GameObject::Create("Spawner " + data.name)->AddComponentWith<ItemController>([&](ItemController& items) {
    items.bots = data.names;
    items.maxCount = data.maxObjectCount;
    items.spawnTime = data.spawnTime;
    items.spawnMinRadius = data.spawnMinRadius;
    items.spawnMaxRadius = data.spawnMaxRadius;
    items.spawnDestroyRadius = data.spawnDestroyRadius;
    items.mask = data.raycastMask;
    items.player = player;
    items.popup = popup;
    for (const PropData& place : world.startItems) items.startItems.push_back({place.templateName, place.x, place.z});
  });
}

// Props stand on the ground below their place. The scene is still being built, so its colliders are not
// in the physics yet: the terrain is read directly.
void AddProps(const WorldData& world) {
  for (const PropData& prop : world.props) {
    engine::Vector3 at(prop.x, GroundHeightAt(prop.x, prop.z), prop.z);
    engine::Templates::Instantiate(prop.templateName, at, engine::math::Euler(0, prop.yaw, 0));
  }
}

void AddFoodController(engine::Scene& scene, GameState& hub, Player* player) {
  engine::Canvas* canvas = engine::UiFactory::CreateCanvas("Food Canvas", 5);
  auto& texts = engine::Localization::Shared();
  engine::Button* pickUp = engine::UiFactory::CreateButton("Pick Up Food", canvas->transform(), {480, -200}, {180, 64},
                                                           texts.Get("foodPickUp"));
  engine::Button* eat =
      engine::UiFactory::CreateButton("Eat Food", canvas->transform(), {480, -280}, {180, 64}, texts.Get("foodEat"));
  // Bottom right, whatever the screen's shape.
  for (engine::Button* button : {pickUp, eat})
    if (auto* rect = button->GetComponent<engine::RectTransform>()) {
      rect->SetAnchorMin({1, 0});
      rect->SetAnchorMax({1, 0});
      rect->SetAnchoredPosition({-120, button == pickUp ? 200.f : 120.f});
    }
  auto* food = GameObject::Create("FoodController")->AddComponentWith<FoodController>([&](FoodController& f) {
    f.pickUpFoodBtn = pickUp;
    f.eatFoodBtn = eat;
    f.player = player;
    f.playerUpgrades = FindInScene<Menu::Upgrades::PlayerUpgrades>(scene);
  });
  hub.foodController = food;
}

// Animals and pickups only meet the player, the player's attacks and flying props; keeping their volumes
// off the ground and off each other spares the physics thousands of pairs nobody reads.
void SeparateLayers(const WorldData& world) {
  const int ground = world.Layer("ground"), animals = world.Layer("animals"), items = world.Layer("items");
  for (auto [a, b] :
       {std::pair{animals, ground}, {animals, animals}, {items, ground}, {items, items}, {items, animals}})
    engine::Physics::IgnoreLayerCollision(a, b);
}

// Where a drawn body is on the screen: the rectangle it covers (pixels from the top left, as a screenshot
// has them) and the point where its shadow falls on the ground; nothing when it is not in front.
nlohmann::json OnScreen(const engine::Camera& camera, const std::string& name,
                        const engine::SkinnedMeshRenderer& body) {
  const engine::Vector3 eye = camera.transform()->position(), forward = camera.transform()->forward();
  const float width = static_cast<float>(engine::Screen::width()),
              height = static_cast<float>(engine::Screen::height());
  // The body as drawn now: its bent vertices, each put on the screen.
  std::vector<engine::Vector3> positions, normals;
  body.Deform(positions, normals);
  if (positions.empty()) return nullptr;
  engine::Bounds b(positions.front(), engine::Vector3(0));
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const engine::Vector3& p : positions) {
    if (glm::dot(p - eye, forward) < camera.nearClipPlane()) return nullptr;
    b.Encapsulate(p);
    const engine::Vector3 s = camera.WorldToScreenPoint(p);
    x0 = std::min(x0, s.x), x1 = std::max(x1, s.x), y0 = std::min(y0, height - s.y), y1 = std::max(y1, height - s.y);
  }
  if (x1 < 0 || y1 < 0 || x0 > width || y0 > height) return nullptr;
  // The sun's ray through the middle of the body, down to the level of its feet.
  const engine::Vector3 sun = engine::Light::SunDirection();
  const engine::Vector3 middle = b.center;
  const engine::Vector3 shadow = middle + sun * ((middle.y - b.min().y) / std::max(0.05f, -sun.y));
  const engine::Vector3 s = camera.WorldToScreenPoint(shadow);
  return {{"name", name},
          {"distance", glm::length(b.center - eye)},
          {"rect", {x0, y0, x1, y1}},
          {"shadow", {s.x, height - s.y}}};
}

// The living animals in front of the main camera, the player's among them: what a look at the picture
// should find there.
nlohmann::json AnimalsInView() {
  nlohmann::json list = nlohmann::json::array();
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return list;
  auto add = [&](GameObject* animal) {
    auto* body = animal->GetComponentInChildren<engine::SkinnedMeshRenderer>();
    if (!body || !body->sharedMesh()) return;
    nlohmann::json seen = OnScreen(*camera, animal->name(), *body);
    if (!seen.is_null()) list.push_back(std::move(seen));
  };
  if (GameState* hub = GameState::instance.Get(); hub && hub->player) add(hub->player->gameObject());
  for (AnimalBotBase* bot : GameObject::FindObjectsOfType<AnimalBotBase>())
    if (bot->CurrHealth() > 0) add(bot->gameObject());
  return list;
}

void RegisterDump() {
  engine::StateDump::Register("world", [] {
    nlohmann::json spawners = nlohmann::json::object();
    for (BotController* spawner : GameObject::FindObjectsOfType<BotController>())
      spawners[spawner->gameObject()->name()] = spawner->SpawnedCount();
    for (ItemController* items : GameObject::FindObjectsOfType<ItemController>())
      spawners[items->gameObject()->name()] = items->spawnedObjects.size();
    nlohmann::json wallet = nullptr;
    if (auto* data = Data::GameData::Instance(); data && data->moneyData)
      wallet = {{"money", data->moneyData->Money()}, {"food", data->moneyData->Food()}};
    return nlohmann::json{{"spawned", spawners}, {"wallet", wallet}, {"animalsInView", AnimalsInView()}};
  });
}

}  // namespace

void PopulateWorld(engine::Scene& scene) { PopulateWorld(scene, WorldData::Load(WorldData::DefaultFolder())); }

void PopulateWorld(engine::Scene& scene, const WorldData& world) {
  RegisterWorldTemplates(world);
  SeparateLayers(world);
  if (!FindInScene<engine::ObjectPool>(scene)) GameObject::Create("ObjectPool")->AddComponent<engine::ObjectPool>();
  PopupController* popup = FindInScene<PopupController>(scene);
  GameState* hub = FindInScene<GameState>(scene);
  Player* player = hub && hub->player ? hub->player : FindInScene<Player>(scene);
  AddProps(world);
  AddBotControllers(world, popup);
  AddMateSpawner(world, popup);
  AddItemController(world, popup, player);
  if (hub && !hub->foodController) AddFoodController(scene, *hub, player);
  RegisterDump();
}

}  // namespace Quorvane::Game
