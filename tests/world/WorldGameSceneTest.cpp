/*
 * Runs the whole game scene, loaded through the scene manager with a temporary data folder, and
 * judges it from outside. Input goes in through the axis state, time passes by stepping the
 * engine, and results are read from the state dump and the game state. Because folder,
 * preferences, scene registry and input are shared by the process, the destructor resets them for
 * the next test.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/GameData.h"
#include "data/MoneyData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/StateDump.h"
#include "engine/input/Input.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Preferences.h"
#include "game/GameState.h"
#include "game/scenes/GameScene.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/ReturningPlayer.h"
#include "world/AnimalBotBase.h"
#include "world/BotController.h"

namespace Quorvane::Game::test {
namespace {

// The scene "game" as the application loads it for a returning player (a fresh save, first launch done), played the way
// tests/world/coin_walk.script plays it from outside.
class WorldGameSceneTest : public ::testing::Test {
 protected:
  WorldGameSceneTest() {
    engine::DataFolder::SetPath(folder.Path());
    engine::Preferences::ResetShared();
    engine::Localization::Shared().Load(engine::Localization::DefaultFolder(), "en");
    engine::SceneManager::ClearRegistry();
    // The returning player's save is listed ahead of BuildGameScene because the scene has to find
    // it when it is built.
    engine::SceneManager::Register("game",
                                   std::vector<engine::SceneStep>{Quorvane::test::AsReturningPlayer(), BuildGameScene});
    engine::SceneManager::LoadScene("game");
    engine.StepFrames(3);
  }
  ~WorldGameSceneTest() override {
    engine::Input::Reset();
    engine::SceneManager::ClearRegistry();
    engine::DataFolder::SetPath({});
    engine::Preferences::ResetShared();
  }
  // Returns a copy, so a value taken before a walk stays as a snapshot while the game moves on.
  nlohmann::json World() const { return engine::StateDump::Collect().at("world"); }

  // Declared before the engine, so it is destroyed after it and the data folder still exists while
  // the engine shuts down.
  engine::test::TempFolder folder;
  engine::Engine engine;
};

TEST_F(WorldGameSceneTest, walking_ahead_from_the_start_collects_the_first_coin) {
  nlohmann::json before = World();
  ASSERT_TRUE(before.at("wallet").is_object());
  int money = before["wallet"]["money"];
  int scores = GameState::instance->Scores();
  engine::Input::SetAxis("Vertical", 1);
  engine.StepSeconds(1.5f);
  // The axis keeps its value until it is set again; the half second after this lets the pickup
  // finish before the wallet is read.
  engine::Input::SetAxis("Vertical", 0);
  engine.StepSeconds(0.5f);
  EXPECT_EQ(World()["wallet"]["money"], money + 1);
  EXPECT_EQ(GameState::instance->Scores(), scores + 5);
}

TEST_F(WorldGameSceneTest, the_world_fills_with_animals_food_and_items_around_the_player) {
  engine.StepSeconds(30);
  nlohmann::json spawned = World().at("spawned");
  EXPECT_GE(spawned.at("Spawner Animals").get<int>(), 8);
  EXPECT_GE(spawned.at("Spawner Food").get<int>(), 4);
  EXPECT_GE(spawned.at("Spawner Items").get<int>(), 4);
  for (AnimalBotBase* bot : engine::GameObject::FindObjectsOfType<AnimalBotBase>())
    EXPECT_NE(bot->spawner, nullptr) << bot->gameObject()->name();
}

}  // namespace
}  // namespace Quorvane::Game::test
