/*
 * Runs the whole game scene and checks that its parts work together: the hub, the player, the HUD,
 * and the windows that stop time. The fixture loads the scene for a returning player from a
 * temporary data folder; tests then act through widget paths or through the hub and the player,
 * and read the outcome from the state dump and the time scale. The hub is reached through
 * GameState::instance, which a restart replaces, so a pointer to it must not be kept across a
 * scene load. Static engine state is put back when a test ends.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/GameData.h"
#include "data/MoneyData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/StateDump.h"
#include "engine/core/Time.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/GameState.h"
#include "game/HUDController.h"
#include "game/Player.h"
#include "game/PlayerAttackTrigger.h"
#include "game/scenes/GameScene.h"
#include "progression/CharacterSkills.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/ReturningPlayer.h"

namespace Quorvane::Game::test {
namespace {

using engine::EventSystem;

// The scene "game" as the application loads it for a returning player (a fresh save, first launch done).
class GameStateSceneTest : public ::testing::Test {
 protected:
  // The members are already built when this body runs, so the folder has a path and the engine can
  // step. Folder, preferences, text and registry are set up before LoadScene because building the
  // scene may read them, and two frames then let it start.
  GameStateSceneTest() {
    engine::DataFolder::SetPath(folder.Path());
    engine::Preferences::ResetShared();
    engine::Localization::Shared().Load(engine::Localization::DefaultFolder(), "en");
    engine::SceneManager::ClearRegistry();
    engine::SceneManager::Register("game",
                                   std::vector<engine::SceneStep>{Quorvane::test::AsReturningPlayer(), BuildGameScene});
    // The name "menu" leads to a scene with a single marker object, so the real menu is not needed
    // here.
    engine::SceneManager::Register("menu", [](engine::Scene&) { engine::GameObject::Create("MenuMarker"); });
    engine::SceneManager::LoadScene("game");
    engine.StepFrames(2);
  }
  ~GameStateSceneTest() override {
    engine::SceneManager::ClearRegistry();
    engine::DataFolder::SetPath({});
    engine::Preferences::ResetShared();
  }

  // Presses a widget by its path as the input script's click does; a button that hides its own window
  // reads as not interactable afterwards, so the effects are what the tests check.
  void Click(const char* path) {
    engine::ClickResult r = EventSystem::Click(path);
    // A failed ASSERT leaves this helper only, before the step below; the calling test carries on
    // and its own checks run next.
    ASSERT_TRUE(r || r.status == engine::ClickResult::Status::NotInteractable) << r.Describe();
    engine.Step();
  }
  nlohmann::json Dump() const { return engine::StateDump::Collect(); }

  // Must stay above the engine: members are destroyed in reverse order, so the folder outlives the
  // engine that uses it.
  engine::test::TempFolder folder;
  engine::Engine engine;
};

TEST_F(GameStateSceneTest, the_scene_wires_the_hub_to_the_player_the_hud_and_the_attack_triggers) {
  GameState* hub = GameState::instance.Get();
  ASSERT_NE(hub, nullptr);
  ASSERT_NE(hub->player, nullptr);
  EXPECT_EQ(hub->player->gameObject(), engine::GameObject::FindWithTag("Player"));
  ASSERT_NE(hub->hud, nullptr);
  EXPECT_EQ(hub->hud->player, hub->player);
  for (auto* trigger :
       {hub->playerAttackTrigger1, hub->playerAttackTrigger2, hub->playerAttackTrigger3, hub->playerAttackTrigger4})
    EXPECT_NE(trigger, nullptr);
  EXPECT_EQ(hub->playerAttackTrigger1->index, 1);
  EXPECT_EQ(hub->playerAttackTrigger4->index, 4);
  EXPECT_FLOAT_EQ(hub->scoresMultilplier, 1);
  EXPECT_NE(engine::Camera::main(), nullptr);
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(GameStateSceneTest, pause_from_the_hud_and_continue_as_the_outside_script_does) {
  Click("GameCanvas/HUD/PauseButton");
  nlohmann::json paused = Dump();
  EXPECT_TRUE(paused["pauseScreen"]["shown"]);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  // The button has to work while the time scale is 0, since a pause that also stopped the
  // interface could not be ended.
  Click("GameCanvas/PauseScreen/Panel/ContinueButton");
  EXPECT_FALSE(Dump()["pauseScreen"]["shown"]);
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(GameStateSceneTest, the_hud_shows_coins_food_health_energy_score_and_combo) {
  auto& wallet = *Data::GameData::Instance()->moneyData;
  // Added to whatever the save starts with, and compared with the wallet below, so the test does
  // not depend on the starting amount.
  wallet.SetMoney(wallet.Money() + 7);
  wallet.SetFood(3);
  GameState* hub = GameState::instance.Get();
  hub->player->SetHealth(hub->player->MaxHealth() / 2);
  hub->player->SetEnergy(hub->player->MaxEnergy() / 4);
  hub->AddScores(15);
  // The second award joins the first one's combo and counts double: 15 x 1 + 15 x 2 = 45.
  hub->AddScores(15);
  hub->AddXpToPlayer(25);
  const float need = static_cast<float>(hub->PlayerSkills()->NeedXpForLevelUp());
  // No frame is stepped between the changes above and this dump, so the reported values have to be
  // up to date at once.
  nlohmann::json hud = Dump()["hud"];
  EXPECT_FLOAT_EQ(hud["xp"].get<float>(), 25 / need);
  EXPECT_EQ(hud["coins"], std::to_string(wallet.Money()));
  EXPECT_EQ(hud["food"], "3");
  EXPECT_FLOAT_EQ(hud["health"].get<float>(), 0.5f);
  EXPECT_FLOAT_EQ(hud["energy"].get<float>(), 0.25f);
  nlohmann::json combo = Dump()["combo"];
  EXPECT_EQ(combo["combo"], 2);
  EXPECT_EQ(combo["total"], "45");
  EXPECT_TRUE(combo["shown"]);
  EXPECT_EQ(Dump()["hub"]["scores"], 45);
}

TEST_F(GameStateSceneTest, death_shows_the_game_over_screen_and_restart_loads_a_fresh_game) {
  GameState::instance->player->SetHealth(-1);
  engine.Step();
  EXPECT_TRUE(Dump()["gameOverScreen"]["shown"]);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  Click("GameCanvas/GameOverScreen/Panel/RestartButton");
  EXPECT_EQ(engine::Time::timeScale(), 1);
  // Gives the restarted scene time to load and start before the new hub is looked up.
  engine.StepFrames(5);
  ASSERT_NE(GameState::instance.Get(), nullptr);
  EXPECT_FALSE(Dump()["gameOverScreen"]["shown"]);
  EXPECT_EQ(GameState::instance->Scores(), 0);
}

// A quest's prop shows its own canvas over the HUD, as the berry patch's planting panel does.
engine::GameObject* QuestPropPanel() {
  engine::Canvas* prop = engine::UiFactory::CreateCanvas("QuestPropCanvas", 20);
  return engine::UiFactory::CreateImage("Panel", prop->transform(), {0, 0}, {1280, 720})->gameObject();
}

TEST_F(GameStateSceneTest, a_quest_props_panel_never_covers_the_window_that_stops_the_game) {
  QuestPropPanel();
  GameState::instance->player->SetHealth(-1);
  engine.Step();
  Click("GameCanvas/GameOverScreen/Panel/RestartButton");
  // Time running again shows that the click reached the restart button through whatever the prop
  // had put on screen.
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(GameStateSceneTest, nor_the_windows_opened_from_the_hud) {
  engine::GameObject* panel = QuestPropPanel();
  const struct {
    const char *open, *close;
  } windows[] = {{"GameCanvas/UpgradeOpenButton", "GameCanvas/UpgradeWindow/Panel/CloseButton"},
                 {"GameCanvas/AchievementOpenButton", "GameCanvas/AchievementWindow/Panel/CloseButton"},
                 {"GameCanvas/FamilyButton", "GameCanvas/FamilyScreen/Panel/CloseButton"}};
  // Each round hides the panel to reach the opening button, then shows it again over the open
  // window, so the close button is pressed with both on screen.
  for (const auto& w : windows) {
    panel->SetActive(false);  // their opening buttons lie with the HUD, under it
    Click(w.open);
    engine.StepSeconds(1);  // grown in
    panel->SetActive(true);
    // Called directly and checked with EXPECT, unlike the Click helper, so the engine still steps
    // after a failure and the loop goes on to the next window.
    engine::ClickResult r = EventSystem::Click(w.close);
    EXPECT_TRUE(r || r.status == engine::ClickResult::Status::NotInteractable) << r.Describe();
    engine.Step();
  }
}

TEST_F(GameStateSceneTest, the_map_button_opens_the_map_centred_on_the_player_and_close_restarts_time) {
  Click("GameCanvas/HUD/MapButton");
  nlohmann::json map = Dump()["mapScreen"];
  EXPECT_TRUE(map["shown"]);
  EXPECT_TRUE(map["cameraOn"]);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  // The map pictures the whole ground, north up; the player's place on it is in the middle of the view.
  const engine::TerrainCollider* terrain = engine::GameObject::FindObjectOfType<engine::TerrainCollider>();
  ASSERT_NE(terrain, nullptr);
  const engine::Vector3 corner = terrain->transform()->position();
  const engine::Vector3 at = GameState::instance->player->transform()->position();
  // The player's place as fractions of the ground's size, measured from the terrain's corner: 0 at
  // the corner, 1 at the far edge.
  const float across = (at.x - corner.x) / terrain->heightField().sizeX;
  const float up = (at.z - corner.z) / terrain->heightField().sizeZ;
  // Half the 1100-wide view minus the player's place on the 1600-wide map. A player halfway across
  // gives 550 - 800 = -250. The tolerance is 2 units.
  EXPECT_NEAR(map["content"][0].get<float>(), 0.5f * 1100 - across * 1600, 2);
  // North is at the top, so the distance is taken from the top edge as 1 - up. Halfway up gives
  // 800 - 260 = 540, with 520 as the view's height.
  EXPECT_NEAR(map["content"][1].get<float>(), (1 - up) * 1600 - 0.5f * 520, 2);
  // These steps pass while the time scale is still 0, and let the window finish opening before its
  // close button is pressed.
  engine.StepSeconds(0.6f);
  Click("GameCanvas/MapWindow/Panel/CloseButton");
  EXPECT_FALSE(Dump()["mapScreen"]["shown"]);
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(GameStateSceneTest, a_level_up_opens_the_window_over_the_world) {
  // Exactly the amount needed is enough for a level. The checks follow without a step, so the
  // window must open and time must stop within this call.
  GameState::instance->AddXpToPlayer(GameState::instance->PlayerSkills()->NeedXpForLevelUp());
  EXPECT_TRUE(Dump()["levelUpScreen"]["shown"]);
  EXPECT_EQ(engine::Time::timeScale(), 0);
}

}  // namespace
}  // namespace Quorvane::Game::test
