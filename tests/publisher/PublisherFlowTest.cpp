#include <gtest/gtest.h>

#include <set>

#include "game/scenes/GameScene.h"

#include "engine/core/StateDump.h"
#include "engine/platform/Localization.h"
#include "engine/script/InputScript.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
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

// Whether a text holds a Chinese, Japanese or Korean character (U+3000 to U+9FFF, or the full-width forms),
// read from its UTF-8 bytes.
bool HasCjk(const std::string& text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]), next = static_cast<unsigned char>(text[i + 1]);
    if ((byte >= 0xE3 && byte <= 0xE9) || (byte == 0xEF && (next == 0xBC || next == 0xBD))) return true;
  }
  return false;
}

TEST_F(PublisherFlowTest, a_first_start_in_english_shows_no_chinese_text_on_any_screen_through_the_first_game) {
  // The language choice names each language in its own language: 简体中文 is the one Chinese text allowed.
  std::set<std::string> ownNames;
  for (const std::string& language : engine::Localization::Shared().Languages())
    ownNames.insert(engine::Localization::Shared().NameOf(language));
  std::vector<std::string> chinese;
  std::set<std::string> scenes;
  int shownTexts = 0;
  engine::InputScriptRunner runner(
      engine::InputScript::Load(std::string(QUORVANE_SOURCE_DIR) + "/tests/publisher/scripts/first_start_en.txt"),
      {.click = [](const std::string& path) -> std::string {
         auto pressed = shell_test::Press(path);
         return pressed ? "" : pressed.message();
       },
       .dump =
           [&] {
             scenes.insert(engine::SceneManager::GetActiveScene()->name());
             for (engine::Text* text : engine::GameObject::FindObjectsOfType<engine::Text>()) {
               if (!text->isActiveAndEnabled() || text->text().empty()) continue;
               ++shownTexts;
               if (HasCjk(text->text()) && !ownNames.count(text->text()))
                 chinese.push_back(engine::EventSystem::PathOf(text->gameObject()) + ": " + text->text());
             }
           },
       .screenshot = {},
       .type = {},
       .state = {}});
  for (int frame = 0; frame < 3000 && runner.Advance(); ++frame) engine.Step();
  ASSERT_TRUE(runner.errors().empty()) << runner.errors().front();
  EXPECT_EQ(scenes, (std::set<std::string>{"startup", "menu", "game"}));
  EXPECT_GT(shownTexts, 50);
  EXPECT_TRUE(chinese.empty()) << chinese.size() << " Chinese texts, the first: " << chinese.front();
}

}  // namespace
