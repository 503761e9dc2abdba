/*
 * Tests achievements at two levels: single ones made in the test and driven by hub events, wallet
 * changes and level gains, and the achievement screen over the shipped list. An achievement counts
 * between Listen and Unlisten and raises Achieved when it reaches its target; the first fixture
 * records those calls so that tests can tell one announcement from two. The screen tests follow
 * the same event on to the marker, the message, the rows, the paid reward and the save file.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/AchievementData.h"
#include "data/CharacterSkills.h"
#include "data/MoneyData.h"
#include "engine/core/Time.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "progression/achievements/AchievementController.h"
#include "progression/achievements/AchievementInfo.h"
#include "progression/achievements/AchievementKinds.h"
#include "progression/scenes/ProgressionIcons.h"
#include "shared/GUITextFadeOut.h"
#include "tests/progression/ProgressionWorld.h"

namespace Quorvane::Progression::test {
namespace {

using namespace Data::Achievement;

// Achievements made in the test, listening to the fixture's hub and wallet.
class AchievementCounting : public Game::test::HubWorld {
 protected:
  // Creates and records an achievement but does not start it listening, so a test can still set
  // fields such as the special name before calling Listen. The returned reference stays valid when
  // the vector grows, because the achievement itself lives on the heap behind its unique_ptr.
  Achievement& Make(AchievementKind kind, int target) {
    owned.push_back(MakeAchievement(kind));
    Achievement& a = *owned.back();
    a.needAchievementVal = target;
    a.Achieved.Add([this](Achievement* which) { announced.push_back(which); });
    return a;
  }
  // This body runs before the base fixture is torn down. It also reaches achievements a test has
  // already stopped, so Unlisten has to bear a second call.
  ~AchievementCounting() override {
    for (auto& a : owned) a->Unlisten();
  }
  // Adds exactly the experience still needed, so each call is worth one level: four calls take a
  // new player from level 1 to 5.
  void LevelUp() { PlayerRecord().AddXp(PlayerRecord().NeedXpForLevelUp()); }

  std::vector<std::unique_ptr<Achievement>> owned;
  // One entry for each announcement, with repeats kept, so the size shows whether an achievement
  // was announced twice.
  std::vector<Achievement*> announced;
};

struct KindCase {
  AchievementKind kind;
  const char* name;
  // Takes the base fixture because AchievementKinds, declared below, needs KindCase as its
  // parameter type first. The lambdas in the table cast back down to it.
  std::function<void(AchievementCounting&, int step)> notify;  // step counts from 1
};

// The lambdas in the case table are not members of the fixture, so what they call has to be made
// public here.
class AchievementKinds : public AchievementCounting, public ::testing::WithParamInterface<KindCase> {
 public:
  Game::GameState& Hub() { return *hub; }
  using AchievementCounting::LevelUp;
  using AchievementCounting::Wallet;
};

TEST_P(AchievementKinds, count_their_notifications_and_announce_once_at_the_target) {
  const KindCase& c = GetParam();
  Achievement& a = Make(c.kind, 2);
  a.Listen(hub);
  // The level kind applies the current level (1) when it starts listening; the target is two steps on.
  const int start = a.achievementVal;
  a.needAchievementVal = start + 2;
  // A kind that starts at 0 has the target 2 and should reach it on the second step; the level
  // kind starts at 1, has the target 3 and goes to level 2, then 3. The third step comes after
  // completion, to show that it brings no second announcement.
  c.notify(*this, 1);
  EXPECT_EQ(a.achievementVal, start + 1);
  EXPECT_FALSE(a.completed);
  EXPECT_TRUE(announced.empty());
  c.notify(*this, 2);
  c.notify(*this, 3);
  EXPECT_TRUE(a.completed);
  ASSERT_EQ(announced.size(), 1u) << "announced once, however far the value goes";
  EXPECT_EQ(announced[0], &a);
  // Just a lower bound, which leaves open whether a value goes on rising past its target.
  EXPECT_GE(a.achievementVal, 2);

  a.Unlisten();
  const int stopped = a.achievementVal;
  // For the wallet kinds step 4 sets an amount not used before, so an achievement that still
  // listened would show a changed value.
  c.notify(*this, 4);
  EXPECT_EQ(a.achievementVal, stopped) << "nothing counts after Unlisten";
}

// Food and coin cases pass the step as the new amount, since those achievements take on the
// wallet's value; the other cases ignore it and cause one event or one level gain per call. The
// last lambda names each test after its kind, so a failure shows the name and not an index.
// GoogleTest needs these names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Achievement, AchievementKinds,
    ::testing::Values(KindCase{AchievementKind::BabyGrowsUp, "BabyGrowsUp",
                               [](auto& w, int) { static_cast<AchievementKinds&>(w).Hub().BabyGrowsUp(); }},
                      KindCase{AchievementKind::BabyMake, "BabyMake",
                               [](auto& w, int) { static_cast<AchievementKinds&>(w).Hub().BabyMade(); }},
                      KindCase{AchievementKind::FoodCount, "FoodCount",
                               [](auto& w, int step) { static_cast<AchievementKinds&>(w).Wallet().SetFood(step); }},
                      KindCase{AchievementKind::GoldCount, "GoldCount",
                               [](auto& w, int step) { static_cast<AchievementKinds&>(w).Wallet().SetMoney(step); }},
                      KindCase{AchievementKind::HatBought, "HatBought",
                               [](auto& w, int) { static_cast<AchievementKinds&>(w).Hub().HatBeenBought(); }},
                      KindCase{AchievementKind::HomeImprovement, "HomeImprovement",
                               [](auto& w, int) { static_cast<AchievementKinds&>(w).Hub().ImprovementBought(); }},
                      KindCase{AchievementKind::Killed, "Killed",
                               [](auto& w, int) { static_cast<AchievementKinds&>(w).Hub().AddBotKilled("Deer"); }},
                      KindCase{AchievementKind::PlayerDeath, "PlayerDeath",
                               [](auto& w, int) { static_cast<AchievementKinds&>(w).Hub().CharDied(); }},
                      KindCase{AchievementKind::PlayerGetLevel, "PlayerGetLevel",
                               [](auto& w, int) { static_cast<AchievementKinds&>(w).LevelUp(); }},
                      KindCase{AchievementKind::SkinBought, "SkinBought",
                               [](auto& w, int) { static_cast<AchievementKinds&>(w).Hub().SkinBeenBought(); }}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

TEST_F(AchievementCounting, a_kill_achievement_with_a_special_name_counts_only_that_exact_name) {
  // The cast is unchecked, so it relies on MakeAchievement giving an AchievementKilled for the
  // Killed kind.
  auto& wolves = static_cast<AchievementKilled&>(Make(AchievementKind::Killed, 2));
  wolves.needSpecialName = true;
  wolves.specialName = "Wolf";
  wolves.Listen(hub);
  // One of the five names matches. A different case and an added "(Clone)" both fail the
  // comparison, so the value ends at 1.
  for (const char* name : {"Bear", "Wolf", "wolf", "Wolf(Clone)", "Deer"}) hub->AddBotKilled(name);
  EXPECT_EQ(wolves.achievementVal, 1);
  hub->AddBotKilled("Wolf");
  EXPECT_EQ(wolves.achievementVal, 2);
  EXPECT_EQ(announced.size(), 1u);
}

TEST_F(AchievementCounting, the_coin_kind_follows_the_wallet_down_and_up_and_announces_only_the_first_time) {
  Achievement& gold = Make(AchievementKind::GoldCount, 100);
  gold.Listen(hub);
  Wallet().SetMoney(99);
  EXPECT_TRUE(announced.empty());
  Wallet().SetMoney(100);
  EXPECT_EQ(announced.size(), 1u);
  // The value is the current amount and not a total of coins earned, so it drops from 100 to 50.
  // Climbing back to 100 crosses the target a second time, and the count of announcements must
  // stay at 1.
  Wallet().SetMoney(50);
  EXPECT_EQ(gold.achievementVal, 50);
  Wallet().SetMoney(100);
  EXPECT_EQ(announced.size(), 1u);
  EXPECT_TRUE(gold.completed);
}

TEST_F(AchievementCounting, start_listen_skips_claimed_and_reached_ones_and_the_level_kind_completes_at_once) {
  for (int i = 0; i < 4; ++i) LevelUp();
  ASSERT_EQ(PlayerRecord().Level(), 5);
  // This list is local and not part of the fixture's owned achievements, so the test stops it
  // itself at the end.
  AchievementData list;
  // Sets up an achievement as if loaded from a save, with its progress and flags already in place,
  // and records its announcements like Make does.
  auto add = [&](AchievementKind kind, int target, int value, bool acquired, bool completed) -> Achievement& {
    list.achievements.push_back(MakeAchievement(kind));
    Achievement& a = *list.achievements.back();
    a.needAchievementVal = target, a.achievementVal = value, a.acquired = acquired, a.completed = completed;
    a.Achieved.Add([this](Achievement* which) { announced.push_back(which); });
    return a;
  };
  // Four starting states: the level goal is open, the second is already claimed at 1 of 3, the
  // third is completed and still above its target with 120 of 100, and the fourth was completed
  // but has dropped to 40 of 100.
  Achievement& level = add(AchievementKind::PlayerGetLevel, 5, 0, false, false);
  Achievement& claimed = add(AchievementKind::BabyMake, 3, 1, true, false);
  Achievement& reached = add(AchievementKind::GoldCount, 100, 120, false, true);
  Achievement& fallen = add(AchievementKind::GoldCount, 100, 40, false, true);

  // The level kind takes the player's current level, 5, as soon as it listens. That meets its
  // target and accounts for the single announcement expected below.
  list.StartListen(hub);
  EXPECT_TRUE(level.completed) << "a reached level completes when the scene starts";
  ASSERT_EQ(announced.size(), 1u);
  hub->BabyMade();
  EXPECT_EQ(claimed.achievementVal, 1);
  Wallet().SetMoney(30);
  EXPECT_EQ(reached.achievementVal, 120) << "at its target when the scene started: it no longer listens";
  EXPECT_EQ(fallen.achievementVal, 30) << "below its target again: it follows the wallet";
  // This lifts the fourth achievement from 30 past its target of 100. Its completed flag was set
  // beforehand, so the count stays at the one from the level goal.
  Wallet().SetMoney(150);
  EXPECT_EQ(announced.size(), 1u) << "completed before: not announced again";

  list.StopListen();
  Wallet().SetMoney(10);
  // Still the 150 from before StopListen; the change to 10 did not arrive.
  EXPECT_EQ(fallen.achievementVal, 150);
}

TEST_F(AchievementCounting, a_reached_player_level_completes_and_is_announced_when_the_game_scene_starts) {
  // Looks for the level goal with the lowest target, which needs the fewest level gains. The test
  // therefore depends on the shipped content having at least one.
  Achievement* levelGoal = nullptr;
  for (auto& a : data->achievementData->achievements)
    if (a->kind == AchievementKind::PlayerGetLevel &&
        (!levelGoal || a->needAchievementVal < levelGoal->needAchievementVal))
      levelGoal = a.get();
  ASSERT_NE(levelGoal, nullptr);
  while (PlayerRecord().Level() < levelGoal->needAchievementVal) LevelUp();
  // The level is already high enough, but nothing has told this achievement so: it learns the
  // level when it starts to listen.
  EXPECT_FALSE(levelGoal->completed);
  // The achievement screen comes after the hub, as in the game scene, so it starts after it.
  AchievementController* screen = BuildAchievementWindow(canvas->transform());
  engine.Step();  // the scene's hub starts and hands itself to the achievements
  EXPECT_TRUE(levelGoal->completed);
  EXPECT_EQ(levelGoal->achievementVal, PlayerRecord().Level());
  EXPECT_TRUE(screen->newAchievementAlarm->activeSelf()) << "announced at once";
  EXPECT_TRUE(screen->message->objectToFade->activeSelf());
  EXPECT_EQ(screen->message->textUI->text(), engine::Localization::Shared().Get("NewAchievementOpened"));
}

TEST_F(AchievementCounting, stopping_after_the_hub_is_gone_is_safe) {
  Achievement& deaths = Make(AchievementKind::PlayerDeath, 3);
  deaths.Listen(hub);
  // The achievement still holds its subscription when the hub goes. The step lets the destruction
  // finish before Unlisten runs, and the fixture's destructor calls Unlisten once more. Passing
  // means getting to the end without a crash.
  engine::Destroy(hub->gameObject());
  engine.Step();
  deaths.Unlisten();
  SUCCEED();
}

// The achievement screen over the shipped achievement list.
class AchievementScreen : public ProgressionWorld {
 protected:
  // The window gets a frame to start before the list begins to listen, so an announcement raised
  // by StartListen would find the screen ready.
  AchievementScreen() {
    screen = BuildAchievementWindow(canvas->transform());
    engine.Step();
    data->achievementData->StartListen(hub);
  }
  ~AchievementScreen() override { data->achievementData->StopListen(); }

  // Throws when the content has no such kind, which GoogleTest reports as a failure, so callers
  // can use the reference without a null check.
  Achievement& First(AchievementKind kind) {
    for (auto& a : data->achievementData->achievements)
      if (a->kind == kind) return *a;
    throw std::runtime_error("no achievement of that kind in the content");
  }
  // Matches a row by its displayed, translated name, so two achievements with the same text would
  // both give the first row. Returns null when none matches. Rows are rebuilt, so look one up
  // again after a refresh and do not keep the old pointer.
  AchievementInfo* RowOf(const Achievement& a) {
    for (auto* row : screen->achievementElements) {
      auto* info = row->GetComponent<AchievementInfo>();
      if (info->achiveName->text() == engine::Localization::Shared().Get(a.achievementName)) return info;
    }
    return nullptr;
  }
  // Opening sets the time scale to 0, so the wait has to be in real seconds; scaled time would not
  // move.
  void Open() {
    Click(screen->openButton->gameObject());
    StepRealSeconds(0.6f);
  }

  AchievementController* screen = nullptr;
};

TEST_F(AchievementScreen, a_reached_achievement_is_announced_with_the_marker_the_message_and_a_pulse) {
  Achievement& gold = First(AchievementKind::GoldCount);
  EXPECT_FALSE(screen->newAchievementAlarm->activeSelf());
  // Exactly the target amount is enough; it need not be exceeded.
  Wallet().SetMoney(gold.needAchievementVal);
  EXPECT_TRUE(screen->newAchievementAlarm->activeSelf());
  EXPECT_TRUE(screen->message->objectToFade->activeSelf());
  EXPECT_EQ(screen->message->textUI->text(), engine::Localization::Shared().Get("NewAchievementOpened"));
  StepRealSeconds(0.3f);
  EXPECT_GT(screen->openButton->transform()->localScale().x, 1.f) << "the open button pulses";
  StepRealSeconds(5.f);
  EXPECT_FLOAT_EQ(screen->openButton->transform()->localScale().x, 1.f) << "and settles after five loops";

  Open();
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
  EXPECT_FALSE(screen->newAchievementAlarm->activeSelf()) << "opening clears the marker";
  EXPECT_EQ(screen->achievementElements.size(), data->achievementData->achievements.size());
  for (const auto& a : data->achievementData->achievements) EXPECT_TRUE(HasIcon(a->sprite)) << a->sprite;
  Click(screen->closeButton->gameObject());
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(AchievementScreen, rows_show_progress_until_reached_and_claiming_pays_once_and_saves) {
  Achievement& kills = First(AchievementKind::Killed);
  // A goal tied to one special name might ignore the "Deer" killed next, so the test first makes
  // sure that this one counts any kill.
  ASSERT_FALSE(static_cast<AchievementKilled&>(kills).needSpecialName);
  hub->AddBotKilled("Deer");
  Open();
  AchievementInfo* row = RowOf(kills);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->currentValuesText->text(), "1/" + std::to_string(kills.needAchievementVal));
  EXPECT_FALSE(row->checkMark->activeSelf());
  EXPECT_FALSE(row->rewardGO->activeSelf());

  Achievement& gold = First(AchievementKind::GoldCount);
  Wallet().SetMoney(gold.needAchievementVal);
  screen->Refresh();  // this screen does not follow the wallet; the game refreshes it on opening
  row = RowOf(gold);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->checkMark->activeSelf());
  EXPECT_FALSE(row->currentValuesText->gameObject()->activeSelf());
  ASSERT_TRUE(row->rewardGO->activeSelf());
  EXPECT_EQ(row->rewardText->text(), std::to_string(gold.reward));
  engine::Transform* claim = row->rewardGO->transform()->Find("Claim");
  ASSERT_NE(claim, nullptr) << "the reward's button says it claims it";
  EXPECT_EQ(claim->gameObject()->GetComponent<engine::Text>()->text(),
            engine::Localization::Shared().Get("FreePrizeClaim"));

  // With the old file gone, a save file found after the click must come from the claim.
  RemoveSaveFile();
  // Read after the wallet was set to the target, so the difference measured below is the reward
  // alone.
  const int before = Wallet().Money();
  engine::GameObject* button = row->achieveButton->gameObject();
  Click(button);
  EXPECT_EQ(Wallet().Money(), before + gold.reward);
  EXPECT_TRUE(gold.acquired);
  EXPECT_TRUE(SaveFileExists());
  engine::EventSystem::Click(button);  // a second press before the pulse ends
  EXPECT_EQ(Wallet().Money(), before + gold.reward) << "paid once";

  StepRealSeconds(2.5f);  // the claim pulse ends and the rows are rebuilt
  row = RowOf(gold);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->checkMark->activeSelf());
  EXPECT_FALSE(row->rewardGO->activeSelf()) << "a claimed row shows only the check mark";
  // With no listener left on the button, pressing a claimed row cannot pay again.
  EXPECT_EQ(row->achieveButton->onClick.RuntimeListenerCount(), 0);
}

}  // namespace
}  // namespace Quorvane::Progression::test
