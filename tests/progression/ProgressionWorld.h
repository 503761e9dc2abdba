#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/SaveData.h"
#include "engine/animal/Animal.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/EventSystem.h"
#include "game/Player.h"
#include "progression/scenes/ProgressionScenes.h"
#include "progression/upgrades/PlayerUpgrades.h"
#include "tests/game/hub/HubWorld.h"

namespace Quorvane::Progression::test {

// The hub world (live data hub with first-start data, game time, canvas, scene hub) with a floor and the
// player's animal carrying the stat formula, as the game scene wires them.
class ProgressionWorld : public Game::test::HubWorld {
 protected:
  ProgressionWorld() {
    engine::GameObject* floor = engine::GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->SetSize({80, 1, 80});

    engine::GameObject* o = engine::GameObject::Create("Player", false);
    o->SetTag("Player");
    o->SetLayer(8);
    o->AddComponent<engine::Rigidbody>()->SetMass(25);
    auto* capsule = o->AddComponent<engine::CapsuleCollider>();
    capsule->SetDirection(2);
    capsule->SetRadius(0.45f);
    capsule->SetHeight(1.6f);
    capsule->SetCenter({0, 0.45f, 0});
    animal = o->AddComponent<engine::Animal>();
    player = o->AddComponent<Game::Player>();
    stats = AttachPlayerUpgrades(o);
    o->SetActive(true);
    hub->player = player;
    engine.Step();
  }

  // Presses a button as a pointer would; fails the test when the press did not land. A button whose own
  // click hides it (a close button, a row the click rebuilds) reads as not interactable afterwards.
  void Click(engine::GameObject* widget) {
    auto result = engine::EventSystem::Click(widget);
    const bool hiddenByItsClick =
        result.status == engine::ClickResult::Status::NotInteractable && !widget->activeInHierarchy();
    ASSERT_TRUE(result || hiddenByItsClick) << result.Describe();
  }
  static bool SaveFileExists() { return std::filesystem::exists(Data::SaveData::FullPath()); }
  static void RemoveSaveFile() { std::filesystem::remove(Data::SaveData::FullPath()); }

  engine::Animal* animal = nullptr;
  Game::Player* player = nullptr;
  Menu::Upgrades::PlayerUpgrades* stats = nullptr;
};

}  // namespace Quorvane::Progression::test
