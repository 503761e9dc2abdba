#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/animal/Animal.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/platform/ObjectPool.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiFactory.h"
#include "game/Player.h"
#include "game/Popup.h"
#include "game/PopupController.h"
#include "game/PopupXp.h"
#include "tests/game/hub/HubWorld.h"
#include "world/BotController.h"
#include "world/FoodController.h"
#include "world/WorldData.h"
#include "world/WorldTemplates.h"

namespace Quorvane::Game::test {

inline constexpr int kGround = 0;
inline constexpr int kWater = 4;
inline constexpr int kPlayerLayer = 8;
inline constexpr int kAnimals = 9;
inline constexpr int kItems = 10;
inline constexpr int kProps = 11;

// Something that can be hit and remembers how: the enemy of bots under test.
class Target : public engine::Component, public IDamagable {
 public:
  int hits = 0;
  float taken = 0;
  IDamagable* lastDamager = nullptr;
  void GetHit(IDamagable* damager, float damage) override { ++hits, taken += damage, lastDamager = damager; }
  engine::Transform* Position() const override { return transform(); }
  bool IsDead() const override { return false; }
};

// The hub world plus 120 x 120 units of flat ground around the origin (layer 0) with its navigation mesh,
// an object pool with the popup templates, a popup controller, the player's animal at the origin, a food
// controller with its two buttons, and a bot spawner (whose own routines stay idle) that owns the bots the
// tests place by hand.
class WorldFixture : public HubWorld {
 protected:
  WorldFixture() {
    std::filesystem::remove_all(navCache);
    engine::NavigationSystem::Current()->SetCacheFolder(navCache);
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->SetLayer(kGround);
    ground->transform()->SetPosition({-60, 0, -60});
    ground->AddComponent<engine::TerrainCollider>()->SetHeightField(engine::HeightField::Flat(120, 120, 25));

    engine::Templates::Register(PopupController::kPopupTemplate, [](engine::GameObject& root) {
      root.AddComponent<engine::TextMesh>();
      root.AddComponent<Popup>();
    });
    engine::Templates::Register(PopupController::kPopupXpTemplate, [](engine::GameObject& root) {
      root.AddComponent<engine::TextMesh>();
      root.AddComponent<PopupXp>();
    });
    pool = engine::GameObject::Create("Pool")->AddComponent<engine::ObjectPool>();
    popups = engine::GameObject::Create("Popups")->AddComponent<PopupController>();

    player = AddPlayer();
    hub->player = player;
    food = AddFoodController();
    hub->foodController = food;

    world.layers = {
        {"ground", kGround}, {"water", kWater}, {"animals", kAnimals}, {"items", kItems}, {"props", kProps}};
    bots = engine::GameObject::Create("Bots")->AddComponentWith<BotController>([this](BotController& s) {
      s.spawnTime = 1e6f;  // the tests place the bots
      s.popup = popups;
    });
  }
  ~WorldFixture() override { std::filesystem::remove_all(navCache); }

  Player* AddPlayer() {
    engine::GameObject* go = engine::GameObject::Create("Player", false);
    go->SetTag("Player");
    go->SetLayer(kPlayerLayer);
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetMass(25);
    body->SetFreezeRotation(true);
    auto* capsule = go->AddComponent<engine::CapsuleCollider>();
    capsule->SetDirection(2);
    capsule->SetRadius(0.45f);
    capsule->SetHeight(1.6f);
    capsule->SetCenter({0, 0.45f, 0});
    auto* animal = go->AddComponent<engine::Animal>();
    animal->groundLayers = 1 << kGround;
    animal->waterLayers = 1 << kWater;
    auto* p = go->AddComponent<Player>();
    go->SetActive(true);
    return p;
  }

  FoodController* AddFoodController() {
    pickUp = engine::UiFactory::CreateButton("Pick Up", canvas->transform(), {400, -200}, {160, 60}, "Pick up");
    eat = engine::UiFactory::CreateButton("Eat", canvas->transform(), {400, -280}, {160, 60}, "Eat");
    return engine::GameObject::Create("Food")->AddComponentWith<FoodController>([this](FoodController& f) {
      f.pickUpFoodBtn = pickUp;
      f.eatFoodBtn = eat;
      f.player = player;
    });
  }

  // A species with round numbers; speed 0 keeps the animal where it is placed.
  static SpeciesData Species(std::string name, Temperament temperament, float speed = 0) {
    SpeciesData s;
    s.name = std::move(name);
    s.temperament = temperament;
    s.speed = speed;
    s.health = 20;
    s.damage = 3;
    s.xp = 12;
    s.attackRange = 2;
    s.pursueRange = 10;
    s.soundOnGetHit = {"wolf_hurt"};
    s.soundOnDie = {"wolf_die"};
    s.carcassRadius = 1.5f;
    return s;
  }

  // Registers the species as a template (without its model) and its quest variant as name + "Quest".
  void RegisterSpecies(const SpeciesData& species) {
    auto copy = std::make_shared<std::pair<SpeciesData, WorldData>>(species, world);
    engine::Templates::Register(
        species.name, [copy](engine::GameObject& root) { BuildAnimal(root, copy->first, copy->second, false, false); });
    engine::Templates::Register(species.name + "Quest", [copy](engine::GameObject& root) {
      BuildAnimal(root, copy->first, copy->second, true, false);
    });
  }

  // Acquires a bot as the bots' spawner would have placed it at `at`.
  template <class T>
  T* PlaceBot(const std::string& name, engine::Vector3 at) {
    engine::GameObject* obj = pool->Acquire(name, at, engine::math::Identity());
    T* bot = obj->GetComponent<T>();
    EXPECT_NE(bot, nullptr) << name;
    bots->spawnedObjects.emplace_back(bot);
    if (auto* agent = obj->GetComponent<engine::NavMeshAgent>()) agent->Warp(at);
    bot->spawner = bots;
    return bot;
  }

  Target* AddTarget(engine::Vector3 at) {
    engine::GameObject* go = engine::GameObject::Create("Target");
    go->transform()->SetPosition(at);
    return go->AddComponent<Target>();
  }

  void Frames(int n) { engine.StepFrames(n, 1.f / 60.f); }
  void Seconds(float s) { engine.StepSeconds(s, 1.f / 60.f); }
  // The texts of the popups on screen, oldest first.
  std::vector<std::string> PopupTexts() const {
    std::vector<std::string> out;
    for (engine::GameObject* p : popups->popups)
      if (auto* text = p->GetComponent<engine::TextMesh>()) out.push_back(text->text());
    return out;
  }
  bool ButtonsShown() const { return pickUp->gameObject()->activeSelf() && eat->gameObject()->activeSelf(); }

  std::filesystem::path navCache =
      std::filesystem::temp_directory_path() / ("quorvane-world-nav-" + std::to_string(::getpid()));
  engine::ObjectPool* pool = nullptr;
  PopupController* popups = nullptr;
  Player* player = nullptr;
  FoodController* food = nullptr;
  engine::Button* pickUp = nullptr;
  engine::Button* eat = nullptr;
  BotController* bots = nullptr;
  WorldData world;
};

}  // namespace Quorvane::Game::test
