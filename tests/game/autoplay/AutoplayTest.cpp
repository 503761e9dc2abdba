#include <gtest/gtest.h>

#include <chrono>
#include <iostream>

#include "data/CharacterSkills.h"
#include "data/CustomizationData.h"
#include "data/GameData.h"
#include "data/GameDataSpawner.h"
#include "data/SaveData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/AndroidHost.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Preferences.h"
#include "game/GameState.h"
#include "game/Player.h"
#include "game/autoplay/Autoplay.h"
#include "game/launch/Scenes.h"
#include "publisher/DesktopVideoHost.h"
#include "quests/QuestController.h"
#include "tests/engine/platform/TempFolder.h"

namespace Quorvane::Autoplay::test {
namespace {

constexpr float kFrame = 1.f / 60.f;

// The game as `--autoplay` runs it headless: every scene registered, opened at the start-up canvas, a
// fresh data folder, the desktop stand-in for the phone's host, the bot stepping before each frame.
// Unless a test asks for the very first launch, the save is a returning player's (named, walk-through
// done), so the minutes go to playing.
class AutoplayRun : public ::testing::Test {
 protected:
  explicit AutoplayRun(bool firstLaunch = false) {
    engine::DataFolder::SetPath(folder.Path());
    engine::Preferences::ResetShared();
    engine::Localization::Shared().Load(engine::Localization::DefaultFolder(), "en");
    Data::RunAssets();
    engine::AndroidHost::SetCurrent(&host);
    Launch::RegisterScenes();
    if (!firstLaunch) SaveReturningPlayer();
    engine::SceneManager::LoadScene(0);
    bot.Install(2);
  }
  ~AutoplayRun() override {
    // A quest companion still out when the scene is torn down unsubscribes from the player's attack
    // volumes after they are gone (a fault of the quest code, reported); ending the quest first keeps the
    // teardown from crashing the suite.
    if (Game::GameState* hub = Game::GameState::instance.Get(); hub && hub->questController) {
      hub->questController->FinishQuest();
      engine.Step(kFrame);
    }
    engine::AndroidHost::SetCurrent(nullptr);
    engine::SceneManager::ClearRegistry();
    engine::DataFolder::SetPath({});
    engine::Preferences::ResetShared();
  }

  static void SaveReturningPlayer() {
    Data::GameData* hub = Data::EnsureGameData();
    hub->customiztionData->firstLaunch = false;
    hub->customiztionData->showTutorial = false;
    hub->saveData->Save();
  }

  void Play(float seconds) {
    const long frames = static_cast<long>(seconds / kFrame);
    for (long i = 0; i < frames; ++i) {
      bot.Step();
      engine.Step(kFrame);
    }
  }
  // Plays until the bot is in a running game scene; false when it does not get there in time.
  bool PlayIntoGame(float limitSeconds) {
    for (float t = 0; t < limitSeconds; t += kFrame) {
      if (bot.InGame() && engine::Time::timeScale() > 0) return true;
      bot.Step();
      engine.Step(kFrame);
    }
    return false;
  }

  engine::test::TempFolder folder;
  DesktopVideoHost host;
  engine::Engine engine{{.seed = 2}};
  AutoplayBot bot;
};

TEST_F(AutoplayRun,
       from_the_start_up_canvas_it_kills_earns_levels_and_finishes_a_quest_within_fifteen_minutes_and_saves) {
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(PlayIntoGame(30)) << "the bot did not get from the start-up canvas into the game";
  // Ten minutes are usually enough; a long hunt for fleeing hares can take a few more.
  auto done = [&] {
    const AutoplayTally& t = bot.Tally();
    return t.kills >= 1 && t.coinsEarned >= 1 && t.questsFinished >= 1 && t.LevelsGained() >= 1;
  };
  for (int minute = 0; minute < 15 && (minute < 10 || !done()); ++minute) Play(60);
  bot.Finish();
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout << bot.Report() << "  (" << wall << " s of wall time)\n";

  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "game");
  EXPECT_GE(bot.Tally().kills, 1);
  EXPECT_GE(bot.Tally().coinsEarned, 1);
  EXPECT_GE(bot.Tally().questsFinished, 1);
  EXPECT_GE(bot.Tally().LevelsGained(), 1);
  EXPECT_GT(bot.Pilot().attacks, 0);
  ASSERT_TRUE(bot.Save());
  const SaveCheck& save = *bot.Save();
  EXPECT_TRUE(save.written) << save.Describe();
  EXPECT_TRUE(save.loads) << save.Describe();
  EXPECT_TRUE(save.matches) << save.Describe();
  EXPECT_EQ(save.path, (folder / "kestrow.dat").string());
}

TEST_F(AutoplayRun, after_a_death_the_bot_restarts_the_game_and_plays_on) {
  ASSERT_TRUE(PlayIntoGame(30));
  Play(2);
  Game::GameState* first = Game::GameState::instance.Get();
  ASSERT_NE(first, nullptr);
  first->player->GetHit(nullptr, first->player->Health() + 1);

  Play(8);
  EXPECT_EQ(bot.Tally().deaths, 1);
  Game::GameState* second = Game::GameState::instance.Get();
  ASSERT_NE(second, nullptr) << "no game scene after the restart";
  EXPECT_NE(second, first);
  ASSERT_TRUE(bot.InGame());
  EXPECT_FALSE(second->player->IsDead());
  EXPECT_EQ(engine::Time::timeScale(), 1);

  // Playing on: it walks off from where the new scene put it.
  const engine::Vector3 from = second->player->transform()->position();
  Play(5);
  const engine::Vector3 to = second->player->transform()->position();
  EXPECT_GT(std::hypot(to.x - from.x, to.z - from.z), 2.f);
}

TEST_F(AutoplayRun, the_save_check_tells_a_missing_damaged_or_stale_save_from_a_good_one) {
  const std::string good = (folder / "kestrow.dat").string();
  const std::string bytes = folder.Read("kestrow.dat");
  ASSERT_FALSE(bytes.empty());
  folder.Write("cut.dat", bytes.substr(0, bytes.size() / 2));
  folder.Write("noise.dat", std::string(64, '\x5a'));

  const SaveCheck fine = SaveCheck::Verify(good, 0, 1);
  EXPECT_TRUE(fine.written && fine.loads && fine.matches) << fine.Describe();
  EXPECT_EQ(fine.records, 7);

  struct Case {
    std::string file;
    std::int64_t gold;
    bool written, loads, matches;
  };
  for (const Case& c : {Case{"missing.dat", 0, false, false, false}, Case{"cut.dat", 0, true, false, false},
                        Case{"noise.dat", 0, true, false, false}, Case{"kestrow.dat", 5, true, true, false}}) {
    const SaveCheck check = SaveCheck::Verify((folder / c.file).string(), c.gold, 1);
    EXPECT_EQ(check.written, c.written) << c.file;
    EXPECT_EQ(check.loads, c.loads) << c.file;
    EXPECT_EQ(check.matches, c.matches) << c.file;
    EXPECT_FALSE(check.error.empty()) << c.file;
    EXPECT_EQ(check.Describe().find("written and loads") == std::string::npos, !c.loads) << check.Describe();
  }
}

class AutoplayFirstLaunch : public AutoplayRun {
 protected:
  AutoplayFirstLaunch() : AutoplayRun(true) {}
};

TEST_F(AutoplayFirstLaunch,
       the_bot_names_the_animal_picks_a_sex_and_works_through_the_first_steps_of_the_walk_through) {
  for (float t = 0; t < 60 && bot.Coach().StepNumber() <= 2; t += kFrame) {
    bot.Step();
    engine.Step(kFrame);
  }
  EXPECT_TRUE(bot.Form().Completed());
  const auto& characters = Data::RunAssets().skillData.characters;
  ASSERT_TRUE(characters && !characters->empty());
  EXPECT_EQ((*characters)[0]->Name(), "Quorra");
  EXPECT_FALSE(Data::RunAssets().customizationData.firstLaunch);
  // Past the stick, attack and jump steps, each done by the bot's own input.
  EXPECT_TRUE(bot.Coach().Running());
  EXPECT_GT(bot.Coach().StepNumber(), 2);
}

}  // namespace
}  // namespace Quorvane::Autoplay::test
