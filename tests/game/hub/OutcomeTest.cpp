/*
 * Drives the win, game-over and pause screens and the level-up window through simulated frames,
 * then checks what a press or game event did to time scale, wallet, record, sounds and active
 * scene. The fixture builds the widgets by hand on the canvas inherited from HubWorld and hands
 * them to the state components, which do the work under test. All the screens act on one shared
 * time scale, so several tests check who stops it, who restarts it and in what order. Animations
 * run while that scale is zero, which is why those tests wait in real seconds.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "data/LevelData.h"
#include "data/UpgradeData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/GameOverState.h"
#include "game/GameStateFinish.h"
#include "game/LevelUpMenu.h"
#include "game/PauseState.h"
#include "tests/game/hub/HubWorld.h"

namespace Quorvane::Game::test {
namespace {

using engine::ClickResult;
using engine::EventSystem;

// The three outcome screens and the level-up window on one canvas, wired as the game scene wires them,
// with "menu" and "game" registered as scenes that only mark themselves.
class OutcomeWorld : public HubWorld {
 protected:
  // The scene registry is static, so it is emptied before "menu" and "game" go in. BuildLevelUp
  // has to come after BuildWinScreen because it copies finish->winMenu, which is null until then.
  // The closing step gives the new components a first frame before a test touches them.
  OutcomeWorld() {
    engine::SceneManager::ClearRegistry();
    for (const char* name : {"menu", "game"})
      engine::SceneManager::Register(name, [](engine::Scene&) { engine::GameObject::Create("Marker"); });
    sound = AddSoundPlayer();
    BuildWinScreen();
    BuildGameOver();
    BuildPause();
    BuildLevelUp();
    engine.Step();
  }
  // Takes the marker scenes out again, since the registry outlives the fixture and would carry
  // them into the next test.
  ~OutcomeWorld() override { engine::SceneManager::ClearRegistry(); }

  engine::Image* Star(const char* name, engine::Transform* parent) {
    return engine::UiFactory::CreateImage(name, parent, {0, 100}, {60, 60});
  }

  void BuildWinScreen() {
    // The object is created inactive and switched on at the end of the method, so the component
    // already has its widgets when it becomes active. The other Build methods follow the same
    // order.
    auto* go = engine::GameObject::Create("WinState", false);
    finish = go->AddComponent<GameStateFinish>();
    auto* menu = engine::UiFactory::CreateImage("WinMenu", canvas->transform(), {0, 0}, {600, 400});
    finish->winMenu = menu->gameObject();
    finish->moneyText = engine::UiFactory::CreateText("Money", menu->transform(), "");
    finish->xpText = engine::UiFactory::CreateText("Xp", menu->transform(), "");
    finish->resumeButton = engine::UiFactory::CreateButton("Resume", menu->transform(), {0, -150}, {200, 60}, "ok");
    finish->resumeButtonRectTr = finish->resumeButton->GetComponent<engine::RectTransform>();
    finish->star1 = Star("Star1", menu->transform());
    finish->star2 = Star("Star2", menu->transform());
    finish->star3 = Star("Star3", menu->transform());
    // The window starts hidden, so a test that finds it shown knows that Win opened it.
    menu->gameObject()->SetActive(false);
    go->SetActive(true);
  }

  void BuildGameOver() {
    auto* go = engine::GameObject::Create("GameOverState", false);
    over = go->AddComponent<GameOverState>();
    // The link to the hub is what lets hub->CharDied() and hub->TimeIsUp() bring up this screen in
    // the tests.
    over->game = hub;
    auto* screen = engine::UiFactory::CreateImage("GameOver", canvas->transform(), {0, 0}, {600, 400});
    // Unlike the win window, this screen is not hidden here. A test asserts that it is hidden once
    // the constructor's step has run, so GameOverState has to do that itself.
    over->gameOverScreen = screen->gameObject();
    over->menuButton = engine::UiFactory::CreateButton("Menu", screen->transform(), {-150, 0}, {200, 60}, "menu");
    over->restartButton = engine::UiFactory::CreateButton("Restart", screen->transform(), {150, 0}, {200, 60}, "again");
    go->SetActive(true);
  }

  void BuildPause() {
    auto* go = engine::GameObject::Create("PauseState", false);
    pause = go->AddComponent<PauseState>();
    pause->openPauseMenuButton =
        engine::UiFactory::CreateButton("PauseButton", canvas->transform(), {600, 320}, {60, 60});
    auto* screen = engine::UiFactory::CreateImage("Pause", canvas->transform(), {0, 0}, {600, 400});
    pause->gamePauseScreen = screen->gameObject();
    pause->continueButton = engine::UiFactory::CreateButton("Continue", screen->transform(), {0, 50}, {200, 60});
    pause->continueButton2 = engine::UiFactory::CreateButton("Close", screen->transform(), {280, 180}, {40, 40});
    pause->menuButton = engine::UiFactory::CreateButton("Menu", screen->transform(), {0, -50}, {200, 60});
    go->SetActive(true);
  }

  void BuildLevelUp() {
    auto* go = engine::GameObject::Create("LevelUp", false);
    levelUp = go->AddComponent<LevelUpMenu>();
    // The level-up menu is given the win window because its behaviour depends on it: while the win
    // window shows, closing the level-up window must leave time stopped, and the level-up adds no
    // fanfare.
    levelUp->winmenu = finish->winMenu;
    auto* window = engine::UiFactory::CreateImage("LevelUpWindow", canvas->transform(), {0, 0}, {500, 300});
    levelUp->lvlUpMenu = window->gameObject();
    levelUp->levelUpMessage = engine::UiFactory::CreateText("Message", window->transform(), "");
    levelUp->nextLevelTextValue = engine::UiFactory::CreateText("Next", window->transform(), "");
    levelUp->close = engine::UiFactory::CreateButton("CloseLevelUp", window->transform(), {0, -100}, {200, 60});
    levelUp->closeRectTr = levelUp->close->GetComponent<engine::RectTransform>();
    levelUp->star1 = Star("Star1", window->transform());
    levelUp->star2 = Star("Star2", window->transform());
    levelUp->star3 = Star("Star3", window->transform());
    window->gameObject()->SetActive(false);
    go->SetActive(true);
  }

  // Refills the one quest member and returns it, so the pointer given to Win stays valid for the
  // whole test. A second call overwrites the values of the first, so two quests cannot be held
  // side by side.
  Data::Levels::Level& Quest(int reward, int xpReward) {
    quest.reward = reward;
    quest.xpReward = xpReward;
    return quest;
  }

  // Asks for the state in the hierarchy, so an object under a hidden parent counts as not shown
  // even if its own flag is on.
  bool Shown(engine::GameObject* o) const { return o->activeInHierarchy(); }

  // Presses a widget through the pointer path. A button that hides its own window reads as "not
  // interactable" afterwards, so what the press did is checked by its effects.
  static void Press(engine::GameObject* widget) {
    ClickResult r = EventSystem::Click(widget);
    EXPECT_TRUE(r || r.status == ClickResult::Status::NotInteractable) << r.Describe();
  }

  Sound::SoundController* sound = nullptr;
  GameStateFinish* finish = nullptr;
  GameOverState* over = nullptr;
  PauseState* pause = nullptr;
  LevelUpMenu* levelUp = nullptr;
  Data::Levels::Level quest;
};

using OutcomeTest = OutcomeWorld;
using LevelUpTest = OutcomeWorld;

TEST(OutcomeRewardTest, economy_upgrade_adds_five_percent_of_the_reward_rounded_down) {
  // The paid sum is reward * (1 + 0.05 * level) with the fraction dropped. For example, 30 at
  // level 1 is 31.5 and pays 31, 19 at level 1 is 19.95 and still pays 19, and 250 at level 5 is
  // 312.5 and pays 312.
  struct Case {
    int reward, level, paid;
  } cases[] = {{100, 0, 100}, {100, 3, 115}, {30, 1, 31}, {0, 5, 0}, {19, 1, 19}, {250, 5, 312}};
  for (const Case& c : cases)
    EXPECT_EQ(GameStateFinish::RewardWithEconomy(c.reward, c.level), c.paid) << c.reward << " at " << c.level;
}

TEST_F(OutcomeTest, a_win_stops_time_pays_coins_and_experience_plays_the_fanfare_and_saves) {
  // Level 3 adds 15 percent, so the reward of 100 below pays 115, and with the 5 coins already in
  // the wallet the total is 120.
  data->upgradeData->GetUpgradeByName(GameStateFinish::kEconomyUpgradeName)->SetCurrentUpgradeLevel(3);
  Wallet().SetMoney(5);
  finish->Win(nullptr, &Quest(100, 30));
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_TRUE(Shown(finish->winMenu));
  EXPECT_EQ(Wallet().Money(), 120);
  // The window shows the sum actually paid, upgrade included, not the quest's bare reward.
  // Experience is not raised by the upgrade and stays 30.
  EXPECT_EQ(finish->moneyText->text(), "115");
  EXPECT_EQ(finish->xpText->text(), "30");
  EXPECT_EQ(PlayerRecord().CurrentXp(), 30);
  EXPECT_EQ(Playing(*sound), 1);
  EXPECT_TRUE(std::filesystem::exists(Data::SaveData::FullPath()));
  // A second win while the screen shows pays again.
  finish->Win(nullptr, &Quest(10, 0));
  // 10 coins at level 3 make 11.5, paid as 11, so 120 becomes 131.
  EXPECT_EQ(Wallet().Money(), 131);
}

TEST_F(OutcomeTest, the_resume_button_cannot_be_pressed_until_it_has_grown_in) {
  finish->Win(nullptr, &Quest(10, 0));
  StepRealSeconds(2.5f);  // game time is stopped; the animation runs on real time
  // At 2.5 seconds the third star is still fully transparent and the button must refuse the
  // pointer, so the click result itself has to be false here, not just its effect missing.
  ClickResult early = EventSystem::Click(finish->resumeButton->gameObject());
  EXPECT_FALSE(early) << early.Describe();
  EXPECT_TRUE(Shown(finish->winMenu));
  EXPECT_EQ(finish->star3->color().a, 0);
  // This brings the total to 4.3 real seconds, by which time the stars have full colour and size
  // and the button accepts a press.
  StepRealSeconds(1.8f);
  EXPECT_EQ(finish->star1->color(), engine::Color::White());
  EXPECT_EQ(finish->star3->transform()->localScale(), engine::Vector3(1));
  Press(finish->resumeButton->gameObject());
  EXPECT_FALSE(Shown(finish->winMenu));
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(OutcomeTest, a_second_death_stops_time_again_but_shows_the_screen_once) {
  engine::Log::Capture log;
  ASSERT_FALSE(Shown(over->gameOverScreen));
  hub->CharDied();
  EXPECT_TRUE(Shown(over->gameOverScreen));
  EXPECT_EQ(engine::Time::timeScale(), 0);
  // Without this reset the time scale would still be 0 from the first death, and the check after
  // TimeIsUp would pass even if nothing had stopped time again.
  engine::Time::SetTimeScale(1);  // something restarted time
  hub->TimeIsUp();                // a losing countdown ends the same way
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_TRUE(over->Active());
  // One line for each of the two endings: the second one goes through the pause again although the
  // screen is already up.
  EXPECT_EQ(log.Count("call pause"), 2u);
}

TEST_F(OutcomeTest, restart_restores_time_before_the_new_game_scene_loads) {
  hub->CharDied();
  ClickResult click = EventSystem::Click("Canvas/GameOver/Restart");
  ASSERT_TRUE(click) << click.Describe();
  // Checked before any further frame is stepped, so it is the click that restores time and not the
  // scene that loads afterwards. A scene started at scale 0 would stand still.
  EXPECT_EQ(engine::Time::timeScale(), 1);
  engine.StepFrames(3);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "game");
}

TEST_F(OutcomeTest, the_menu_button_loads_the_menu_scene) {
  hub->CharDied();
  ASSERT_TRUE(EventSystem::Click("Canvas/GameOver/Menu"));
  EXPECT_EQ(engine::Time::timeScale(), 1);
  engine.StepFrames(3);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "menu");
}

TEST_F(OutcomeTest, pause_opens_on_its_button_and_either_continue_restarts_time) {
  engine::Log::Capture log;
  // The second pass presses the other button and also shows that the pause screen can be opened
  // again after it has been closed.
  for (const char* continuePath : {"Canvas/Pause/Continue", "Canvas/Pause/Close"}) {
    ClickResult open = EventSystem::Click("Canvas/PauseButton");
    ASSERT_TRUE(open) << open.Describe();
    EXPECT_TRUE(Shown(pause->gamePauseScreen));
    EXPECT_EQ(engine::Time::timeScale(), 0);
    engine.StepFrames(2);
    // The press hides the window that holds the button, so it goes through Press, which accepts
    // the resulting "not interactable" status.
    Press(EventSystem::FindByPath(continuePath));
    EXPECT_FALSE(Shown(pause->gamePauseScreen));
    EXPECT_EQ(engine::Time::timeScale(), 1);
  }
  EXPECT_EQ(log.Count("zanting "), 2u);
}

TEST_F(OutcomeTest, leaving_for_the_menu_from_pause_keeps_time_stopped_until_the_menu_starts) {
  ASSERT_TRUE(EventSystem::Click("Canvas/PauseButton"));
  ASSERT_TRUE(EventSystem::Click("Canvas/Pause/Menu"));
  // Here the click leaves time at 0, in contrast to the game-over menu button, which sets it back
  // to 1 at once.
  EXPECT_EQ(engine::Time::timeScale(), 0);
  engine.StepFrames(3);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "menu");
}

TEST_F(LevelUpTest, the_window_cannot_be_closed_in_its_first_second) {
  // Adding exactly the required experience is enough to gain a level, and the window opens within
  // the same call, before any frame is stepped.
  PlayerRecord().AddXp(PlayerRecord().NeedXpForLevelUp());
  EXPECT_TRUE(Shown(levelUp->lvlUpMenu));
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_TRUE(std::filesystem::exists(Data::SaveData::FullPath()));
  StepRealSeconds(0.5f);
  // Presses the button directly instead of clicking through the EventSystem, so it is the menu's
  // own CanClose rule that has to refuse.
  levelUp->close->Press();
  EXPECT_TRUE(Shown(levelUp->lvlUpMenu));
  EXPECT_FALSE(levelUp->CanClose());
  // 0.5 and 0.55 seconds make 1.05, just past the one-second lock.
  StepRealSeconds(0.55f);
  levelUp->close->Press();
  EXPECT_FALSE(Shown(levelUp->lvlUpMenu));
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(LevelUpTest, the_window_names_the_animal_its_level_and_the_next_requirement) {
  PlayerRecord().SetName("Rex");
  // The requirement is asked for again on each pass, so every call gives exactly one level
  // whatever the current level needs. Three passes lead from level 1 to level 4.
  for (int i = 0; i < 3; ++i) PlayerRecord().AddXp(PlayerRecord().NeedXpForLevelUp());
  ASSERT_EQ(PlayerRecord().Level(), 4);
  EXPECT_EQ(levelUp->levelUpMessage->text(), "Rex reached level 4");
  EXPECT_EQ(levelUp->nextLevelTextValue->text(), std::to_string(PlayerRecord().NeedXpForLevelUp()));
  EXPECT_EQ(Playing(*sound), 3);  // a fanfare for each level
}

TEST_F(LevelUpTest, a_level_up_over_the_win_screen_plays_no_second_fanfare_and_time_waits_for_the_win_screen) {
  // The experience reward is sized to cause a level-up, so Win opens both windows in one call.
  finish->Win(nullptr, &Quest(10, PlayerRecord().NeedXpForLevelUp()));
  EXPECT_TRUE(Shown(levelUp->lvlUpMenu));
  EXPECT_TRUE(Shown(finish->winMenu));
  EXPECT_EQ(Playing(*sound), 1);  // the win screen's own
  StepRealSeconds(1.1f);
  levelUp->close->Press();
  EXPECT_FALSE(Shown(levelUp->lvlUpMenu));
  EXPECT_TRUE(Shown(finish->winMenu));
  EXPECT_EQ(engine::Time::timeScale(), 0);  // the win screen still shows
  // Only now is no window left that needs the world stopped, so time runs again.
  finish->resumeButton->Press();
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(LevelUpTest, a_new_scene_opens_exactly_one_window) {
  // The game scene is left: its window lets go of the record, which outlives it (the level achievement
  // listens to the record too).
  const size_t withWindow = PlayerRecord().LevelChanged.SubscriberCount();
  engine::Destroy(levelUp->gameObject());
  // The step lets the destruction finish, so that the window's unsubscribing can be counted.
  engine.Step();
  // Compared with the earlier count instead of a fixed number, because other listeners stay on the
  // record.
  EXPECT_EQ(PlayerRecord().LevelChanged.SubscriberCount(), withWindow - 1);
  // Also points levelUp at the new component; the old pointer must not be used after the Destroy
  // above.
  BuildLevelUp();
  engine.Step();
  EXPECT_EQ(PlayerRecord().LevelChanged.SubscriberCount(), withWindow);
  PlayerRecord().AddXp(PlayerRecord().NeedXpForLevelUp());
  EXPECT_TRUE(Shown(levelUp->lvlUpMenu));
}

}  // namespace
}  // namespace Quorvane::Game::test
