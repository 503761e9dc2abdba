#include <gtest/gtest.h>

#include "game/scenes/GameScene.h"

#include "engine/core/StateDump.h"
#include "engine/platform/Localization.h"
#include "engine/script/InputScript.h"
#include "menu/scenes/MenuScene.h"
#include "publisher/DesktopVideoHost.h"
#include "publisher/scenes/StartupScene.h"
#include "tests/publisher/ShellWorld.h"

using shell_test::ShellWorld;

namespace {

// The script the outside check plays into the executable, played here into the same scenes, so the road
// from the start-up canvas through the menu and a new player's first-launch window into the game is
// checked headless.
class PublisherFlowTest : public ShellWorld {
 protected:
  PublisherFlowTest() {
    engine::Localization::Shared().Load(engine::Localization::DefaultFolder(), "en");
    engine::AndroidHost::SetCurrent(&desktop);
    engine::SceneManager::ClearRegistry();
    engine::SceneManager::Register("startup", BuildStartupScene);
    engine::SceneManager::Register("menu", Quorvane::Menu::Scenes::BuildMenuScene);
    engine::SceneManager::Register("game", Quorvane::Game::BuildGameScene);  // the real one: the script plays it
    engine::SceneManager::LoadScene(0);
  }
  ~PublisherFlowTest() override {
    engine::AndroidHost::SetCurrent(nullptr);
    engine::SceneManager::ClearRegistry();
  }

  DesktopVideoHost desktop;
};

TEST_F(PublisherFlowTest, the_start_up_canvas_leads_through_the_menu_into_a_running_game) {
  std::vector<nlohmann::json> dumps;
  engine::InputScriptRunner runner(
      engine::InputScript::Load(std::string(QUORVANE_SOURCE_DIR) + "/tests/publisher/scripts/menu_to_game.txt"),
      {.click = [](const std::string& path) -> std::string {
         auto pressed = shell_test::Press(path);
         return pressed ? "" : pressed.message();
       },
       .dump =
           [&] {
             nlohmann::json state = engine::StateDump::Collect();
             state["timeScale"] = engine::Time::timeScale();
             state["scene"] = engine::SceneManager::GetActiveScene()->name();
             dumps.push_back(state);
           },
       .screenshot = {},
       .type = {},
       .state = {}});
  for (int frame = 0; frame < 2000 && runner.Advance(); ++frame) engine.Step();
  ASSERT_TRUE(runner.errors().empty()) << runner.errors().front();
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_EQ(dumps[0]["shell"]["info"], "Enter the game");
  EXPECT_EQ(dumps[0]["shell"]["pausePanel"], true);
  EXPECT_EQ(dumps[0]["scene"], "menu");
  EXPECT_EQ(dumps[0]["timeScale"], 1.f);  // the card after start-up holds nothing up
  EXPECT_EQ(dumps[1]["shell"]["pausePanel"], false);
  EXPECT_EQ(dumps[1]["timeScale"], 1.f);
  EXPECT_EQ(dumps[2]["scene"], "game");
  EXPECT_EQ(dumps[2]["timeScale"], 1.f);
  EXPECT_NE(engine::GameObject::FindWithTag("Player"), nullptr);
  EXPECT_TRUE(log.Contains("Desktop host: ShowOPPO()"));  // the desktop host takes every call
}

}  // namespace
