/*
 * Drives quest levels directly through hub events and checks what they count, when they raise the
 * hub's Win and what progress text they give. A level is set up through its public fields,
 * attached with Listen, fed by calls such as GotCoin or AddBotKilled, and detached with Unlisten.
 * Win lives on the hub and is shared by the levels listening to it, while InfoChanged belongs to
 * one level. The last test turns to the shipped level data and checks its kinds and classes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/HUDController.h"
#include "quests/LevelCollectCoins.h"
#include "quests/LevelCollectItems.h"
#include "quests/LevelKill.h"
#include "quests/LevelRace.h"
#include "quests/LevelReachPoint.h"
#include "quests/LevelScores.h"
#include "quests/LevelScoresTime.h"
#include "quests/LevelTutorial.h"
#include "tests/game/hub/HubWorld.h"

namespace Quorvane::Data::Levels {
namespace {

using Game::test::Counter;

// The hub's Win and the level's InfoChanged counted while one level listens.
class LevelTest : public Game::test::HubWorld {
 protected:
  // Subscribes both counters before Listen, so anything raised during Listen is counted too. Call
  // it once per test, because a second call adds another Win handler and every win would count
  // twice.
  template <class L>
  L& Listening(L& level) {
    hub->Win.Add([this] { ++wins; });
    level.InfoChanged.Add([this] { ++infos; });
    level.Listen(hub);
    return level;
  }
  int wins = 0;
  int infos = 0;
};

TEST_F(LevelTest, coins_count_every_pickup_and_win_at_the_goal_without_announcing_the_text) {
  LevelCollectCoins level;
  level.needCoins = 2;
  Listening(level);
  EXPECT_EQ(level.GetLevelInfo(), "Coins: 0/2");
  hub->GotCoin();
  EXPECT_EQ(wins, 0);
  hub->GotCoin();
  EXPECT_EQ(wins, 1);
  hub->GotCoin();  // still listening: every further coin wins again, the quest flow ignores it
  EXPECT_EQ(wins, 2);
  EXPECT_EQ(level.GetLevelInfo(), "Coins: 3/2");
  EXPECT_EQ(infos, 0);
  level.Unlisten();
  hub->GotCoin();
  EXPECT_EQ(level.currentCoins, 3) << "unlisten stops counting and resets nothing";
  level.Listen(hub);
  EXPECT_EQ(level.currentCoins, 0) << "listen resets";
}

TEST_F(LevelTest, zero_goals_finish_at_the_first_counted_event_not_at_listen) {
  LevelCollectCoins coins;
  LevelCollectItems items;
  items.itemName = "Mushroom";
  LevelKill kill;
  kill.needToKillSpecialName = true;
  kill.specialName = "Hare";
  // Only coins goes through Listening, yet wins counts all three levels, because they raise Win on
  // the same hub.
  Listening(coins);
  items.Listen(hub);
  kill.Listen(hub);
  // The goals are left at their defaults. Nothing has been won although 0 of 0 is already reached,
  // because the goal is compared only when an event arrives.
  EXPECT_EQ(wins, 0);
  hub->GotCoin();
  EXPECT_EQ(wins, 1);
  hub->GotItem("Crate");
  EXPECT_EQ(wins, 1) << "another item is not counted";
  hub->GotItem("Mushroom");
  EXPECT_EQ(wins, 2);
  hub->AddBotKilled("Wolf(Clone)");  // a kill of any animal runs the test, counted or not
  EXPECT_EQ(wins, 3);
  EXPECT_EQ(kill.kills, 0);
}

TEST_F(LevelTest, items_count_only_the_exact_identifier_and_announce_each_counted_one) {
  LevelCollectItems level;
  level.itemName = "Mushroom";
  level.needItems = 2;
  level.itemLocalizationName = "questMushroomName";
  Listening(level);
  // The first name differs by case and the second merely contains the wanted one, so an item has
  // to match as a whole, unlike the substring rule for kills.
  hub->GotItem("mushroom");
  hub->GotItem("Mushrooms");
  EXPECT_EQ(level.currentItems, 0);
  EXPECT_EQ(infos, 0) << "an item differing only by case raises nothing";
  hub->GotItem("Mushroom");
  EXPECT_EQ(infos, 1);
  EXPECT_EQ(level.GetLevelInfo(), "Mushrooms: 1/2");
  hub->GotItem("Mushroom");
  EXPECT_EQ(wins, 1);
  EXPECT_EQ(infos, 2);
}

TEST_F(LevelTest, kills_follow_the_special_name_rule) {
  struct Case {
    bool special;
    const char* name;
    const char* killed;
    int counted;
  } cases[] = {
      {false, "Hare", "WolfQuest", 1},                                  // no special name: every kill counts
      {true, "Hare", "HareQuest", 1},                                   // substring
      {true, "Hare", "WolfQuest", 0},  {true, "Hare", "hareQuest", 0},  // case-sensitive
      {true, "", "WolfQuest", 1},                                       // an empty special name is in every name
  };
  for (const Case& c : cases) {
    LevelKill level;
    level.needKills = 5;
    level.needToKillSpecialName = c.special;
    level.specialName = c.name;
    // The progress text takes the animal from this key and not from specialName, so it reads
    // "Hares" even in the rows where a wolf is counted.
    level.specialNameLocalizationName = "questHareName";
    Counter<> info;
    level.InfoChanged.Add([&] { info(); });
    level.Listen(hub);
    hub->AddBotKilled(c.killed);
    EXPECT_EQ(level.kills, c.counted) << c.name << " / " << c.killed;
    EXPECT_EQ(info.count, 1) << "every kill refreshes the line, counted or not";
    EXPECT_EQ(level.GetLevelInfo(), "Hares. killed: " + std::to_string(c.counted) + "/5");
    // The hub is shared by all cases, so each level is detached before the next one is attached.
    level.Unlisten();
  }
}

TEST_F(LevelTest, kill_announces_before_it_wins) {
  LevelKill level;
  level.needKills = 1;
  // Both handlers append to one string, which records their relative order; two separate counters
  // could not. Listeners can therefore show the final count before anything reacts to the win.
  std::string order;
  level.InfoChanged.Add([&] { order += "info "; });
  hub->Win.Add([&] { order += "win "; });
  level.Listen(hub);
  hub->AddBotKilled("Deer");
  EXPECT_EQ(order, "info win ");
}

TEST_F(LevelTest, race_and_reach_point_win_at_the_first_point_and_only_the_race_has_a_lose_message) {
  LevelRace race;
  race.shortDescriptionLocalizationKey = "questRaceShort";
  // The field holds a localization key, and GetLoseMessage returns the text found under it. The
  // reach level below leaves its own unset and gives an empty string.
  race.loseMessage = "questRaceLost";
  LevelReachPoint reach;
  reach.shortDescriptionLocalizationKey = "questReachOldOakShort";
  EXPECT_EQ(race.GetLevelInfo(), "Pass every flag before the others");
  EXPECT_EQ(race.GetLoseMessage(), "Too slow! Another runner reached the last flag first.");
  EXPECT_EQ(reach.GetLoseMessage(), "");
  EXPECT_EQ(reach.GetLevelInfo(), "Follow the footprints to the old oak");

  Listening(race);
  hub->PlayerReachedPoint();
  EXPECT_EQ(wins, 1);
  // The race has to stop listening first, or one PlayerReachedPoint would win for both levels and
  // raise wins by 2.
  race.Unlisten();
  reach.Listen(hub);
  hub->PlayerReachedPoint();
  EXPECT_EQ(wins, 2);
  reach.Unlisten();
  hub->PlayerReachedPoint();
  EXPECT_EQ(wins, 2);
}

TEST_F(LevelTest, scores_compare_the_scene_total_and_show_zero_until_the_first_change) {
  // These 250 points are not shown at the start, but they do count towards the goal: the level
  // wins at a total of 300, although only 50 points were added while it listened.
  hub->SetScores(250);  // scored before the quest
  LevelScores level;
  level.needScores = 300;
  Listening(level);
  EXPECT_EQ(level.GetLevelInfo(), "Scores: 0/300");
  hub->SetScores(299);
  EXPECT_EQ(wins, 0);
  EXPECT_EQ(level.GetLevelInfo(), "Scores: 299/300");
  hub->SetScores(300);
  EXPECT_EQ(wins, 1);
  EXPECT_EQ(infos, 0);
}

TEST_F(LevelTest, timed_scores_start_a_losing_countdown) {
  auto* hudObject = engine::GameObject::Create("HUD", false);
  auto* hud = hudObject->AddComponent<Game::HUDController>();
  hudObject->SetActive(true);
  hub->hud = hud;
  // Set to the opposite of the expected value, so the check below proves that Listen clears it.
  hub->whenTimeIsUpWin = true;
  LevelScoresTime level;
  level.needScores = 10;
  level.time = 5;
  Listening(level);
  EXPECT_FALSE(hub->whenTimeIsUpWin);
  EXPECT_EQ(hud->RunningCountDowns(), 1);
  EXPECT_EQ(level.GetLevelInfo(), "Scores: 0/10");
  // The total jumps from below 10 to 12 without ever equalling it, so the goal is met at or above
  // the number.
  hub->SetScores(12);
  EXPECT_EQ(wins, 1);
}

TEST_F(LevelTest, tutorial_never_listens_never_finishes_and_shows_nothing) {
  LevelTutorial level;
  Listening(level);
  hub->GotCoin();
  hub->PlayerReachedPoint();
  hub->SetScores(100000);
  EXPECT_EQ(wins, 0);
  EXPECT_FALSE(level.RefreshGameInfo());
  EXPECT_EQ(level.GetLevelInfo(), "");
  LevelCollectCoins coins;
  // A coin level answers true, so the false above is not shared by every level.
  EXPECT_TRUE(coins.RefreshGameInfo());
}

TEST_F(LevelTest, shipped_levels_cover_every_kind_and_load_as_their_classes) {
  auto& levels = assets->levelData;
  ASSERT_GE(levels.Count(), 12);
  // Indexed by the numeric value of the kind, so each loaded kind has to lie between 0 and 7.
  // Enlarge the array when the enum grows past that.
  int kinds[8] = {};
  bool killAny = false, killSpecial = false;
  for (auto& level : levels.levels) {
    ++kinds[static_cast<int>(level->kind)];
    EXPECT_TRUE(engine::Localization::Shared().Has(level->description)) << level->description;
    // Both set-ups of a kill level have to occur in the shipped data: one that counts any animal
    // and one that wants a special name.
    if (auto* kill = dynamic_cast<LevelKill*>(level.get()))
      (kill->needToKillSpecialName ? killSpecial : killAny) = true;
  }
  for (LevelKind k : {LevelKind::CollectCoins, LevelKind::CollectItems, LevelKind::Kill, LevelKind::Race,
                      LevelKind::ReachPoint, LevelKind::Scores, LevelKind::ScoresTime})
    EXPECT_GT(kinds[static_cast<int>(k)], 0) << static_cast<int>(k);
  EXPECT_TRUE(killAny && killSpecial);
  // Both checks are tied to position 6, so inserting a level before it or reordering the data
  // means changing the index here.
  EXPECT_NE(dynamic_cast<LevelScoresTime*>(&levels[6]), nullptr);
  EXPECT_EQ(static_cast<LevelScoresTime&>(levels[6]).time, 90.f);
}

}  // namespace
}  // namespace Quorvane::Data::Levels
