/*
 * Plays whole quests through the controller: the offer, accepting or declining it, the running
 * level, and its end by a win, a loss, a death or a time limit. Tests move things on with calls on
 * the owner, button presses, hub events or by moving the player, then check windows, time scale,
 * wallet, arrow and givers. Much turns on the owner's currentQuest, which is set by accepting and
 * cleared when the quest ends. The levels belong to the tests and the owner holds pointers to
 * them, so a running quest has to end before its level is destroyed.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/StateDump.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "game/HUDController.h"
#include "quests/DefaultArrowTarget.h"
#include "quests/LevelCollectCoins.h"
#include "quests/LevelRace.h"
#include "quests/LevelScoresTime.h"
#include "quests/QuestCollectItem.h"
#include "tests/quests/QuestFixture.h"

namespace Quorvane::Data::Levels::test {
namespace {

using Game::test::Counter;

// Two pickups 10 and 20 units ahead of the player, each an arrow target.
void RegisterPickups() {
  // The objects are built when the template is instantiated, not here. The coin level refers to it
  // by this name, so the two strings have to change together.
  engine::Templates::Register("TestPickups", [](engine::GameObject& root) {
    for (float z : {10.f, 20.f}) {
      engine::GameObject* item = engine::GameObject::Create("Pickup", root.transform());
      item->SetLayer(2);
      // Height 0.5 and depth 10 give the very point to which the pickup test moves the player.
      item->transform()->SetPosition({0, 0.5f, z});
      auto* trigger = item->AddComponent<engine::SphereCollider>();
      trigger->SetIsTrigger(true);
      trigger->SetRadius(0.8f);
      item->AddComponent<QuestCollectItem>()->itemName = "Shell";
      item->AddComponent<DefaultArrowTarget>();
    }
  });
}

class QuestFlowTest : public QuestFixture {
 protected:
  QuestFlowTest() {
    RegisterPickups();
    coins.description = "questCollectCoins";
    // One coin is enough to win, and the reward of 100 is the sum the win test looks for in the
    // wallet.
    coins.needCoins = 1;
    coins.reward = 100;
    coins.xpReward = 0;
    coins.levelTemplates = {"TestPickups"};
    race.description = "questRaceFox";
    race.shortDescriptionLocalizationKey = "questRaceShort";
    race.loseMessage = "questRaceLost";
  }
  // The levels here die before the engine tears the scene down; a running quest lets go of them first.
  ~QuestFlowTest() override {
    // The members coins and race are still alive here, but a level local to a test body is already
    // gone, so such a test has to end its quest itself. The owner is null if the test never called
    // AddOwner.
    if (owner && owner->currentQuest) owner->FinishQuest();
  }

  // Offers and accepts whatever the giver offers; the test's levels make it the one wanted.
  void AcceptAt(QuestGiver* giver) {
    // The direct call stands in for walking into the trigger, so the giver may be placed anywhere,
    // even 40 units away.
    owner->PlayerNearQuestGiver(giver);
    Press(accept);
  }

  LevelCollectCoins coins;
  LevelRace race;
};

TEST_F(QuestFlowTest, the_least_offered_level_is_chosen_at_random_among_ties_and_counted) {
  LevelCollectCoins a, b, c, d;
  a.startedTimes = 2, b.startedTimes = 0, c.startedTimes = 0, d.startedTimes = 1;
  AddOwner({&a, &b, &c, &d});
  std::set<Level*> picked;
  // If both tied levels are equally likely, 40 rounds miss one of them with a chance of 1 in 2 to
  // the power of 39, so the check for both is stable in practice.
  for (int i = 0; i < 40; ++i) {
    // ChooseLevel raises the count of the level it picks. Without this reset the tie at 0 would be
    // gone after the first round.
    b.startedTimes = c.startedTimes = 0;
    Level* level = owner->ChooseLevel();
    picked.insert(level);
    EXPECT_EQ(level->startedTimes, 1);
  }
  EXPECT_EQ(picked, (std::set<Level*>{&b, &c})) << "only the least offered, and both of them";
  EXPECT_EQ(a.startedTimes, 2);
  EXPECT_EQ(d.startedTimes, 1);
}

TEST_F(QuestFlowTest, walking_into_a_giver_offers_with_a_portrait_and_declining_still_counts_the_offer) {
  QuestGiver* giver = AddGiver("Giver", {0, 0, 6});
  AddOwner({&coins, &race});
  // Counts of 0 and 1 leave a single least offered level, so the first offer is certain to be the
  // coin level.
  coins.startedTimes = 0, race.startedTimes = 1;
  // The giver stands at z 6 with a trigger radius of 2, so this point lies inside it, and the
  // frames that follow let the contact be noticed.
  MovePlayer({0, 0.5f, 5.5f});
  Frames(3);
  EXPECT_TRUE(proposal->activeSelf());
  // An open offer freezes game time. Declining sets the scale back to 1, and so does accepting in
  // the next test.
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_EQ(offerText->text(), engine::Localization::Shared().Get("questCollectCoins"));
  EXPECT_EQ(coins.startedTimes, 1);
  ASSERT_NE(avatar->texture(), nullptr);
  EXPECT_EQ(avatar->texture()->width(), 256);
  EXPECT_EQ(avatar->texture()->GetPixel32(128, 128), engine::Color32::From({0.2f, 0.4f, 0.8f, 1}))
      << "the giver's camera rendered once into the picture";
  EXPECT_FALSE(giver->giverCamera->enabled());

  Press(cancel);
  EXPECT_FALSE(proposal->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(owner->currentQuest, nullptr);
  EXPECT_TRUE(Available(giver)) << "the giver stays available after a refusal";
  owner->PlayerNearQuestGiver(giver);
  EXPECT_EQ(owner->OfferedLevel(), &coins) << "a tie again: both offered once, the draw may pick either";
}

TEST_F(QuestFlowTest, accepting_starts_the_level_spawns_its_objects_points_the_arrow_and_shows_the_mission) {
  QuestGiver* chosen = AddGiver("Chosen", {0, 0, -40});
  QuestGiver* other = AddGiver("Other", {40, 0, 0});
  AddOwner({&coins});
  AcceptAt(chosen);
  ASSERT_EQ(owner->currentQuest, &coins);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(proposal->activeSelf());
  EXPECT_TRUE(mission->gameObject()->activeSelf());
  EXPECT_EQ(mission->text(), "Coins: 0/1");
  // One template name gives one root object, although it holds two pickups.
  ASSERT_EQ(owner->instantiatedQuestObjects.size(), 1u);
  EXPECT_TRUE(arrowObject->activeSelf()) << "the nearest pickup is 10 units away, beyond 7";
  EXPECT_TRUE(arrow->hasTargets);
  // The giver that was not chosen disappears as a whole, while the chosen one keeps its object and
  // loses only its trigger and sign.
  EXPECT_FALSE(other->gameObject()->activeSelf());
  EXPECT_TRUE(chosen->gameObject()->activeSelf());
  EXPECT_FALSE(chosen->Active());
  EXPECT_FALSE(chosen->questGiverTrigger->enabled());
  EXPECT_FALSE(chosen->billBoard->activeSelf());

  // A second offer would raise startedTimes to 2, so the unchanged count shows that none was made.
  owner->PlayerNearQuestGiver(chosen);
  EXPECT_EQ(coins.startedTimes, 1) << "no offer while a quest runs";
}

TEST_F(QuestFlowTest, a_win_pays_once_and_leaving_the_win_screen_ends_the_quest_and_brings_givers_back) {
  QuestGiver* chosen = AddGiver("Chosen", {0, 0, 10});
  QuestGiver* near = AddGiver("Near", {20, 0, 0});
  QuestGiver* far = AddGiver("Far", {-40, 0, 0});
  AddOwner({&coins});
  AcceptAt(chosen);
  // A Ref can still be tested after its object is destroyed, which the check further down relies
  // on.
  engine::Ref<engine::GameObject> spawned = owner->instantiatedQuestObjects[0];
  // Later sums are compared with this one, so the test does not depend on the starting balance.
  const int before = Wallet().Money();
  hub->GotCoin();
  hub->GotCoin();  // two coins in one frame: the level wins twice
  EXPECT_EQ(Wallet().Money(), before + 100);
  EXPECT_TRUE(owner->WinShown());
  EXPECT_FALSE(mission->gameObject()->activeSelf());
  EXPECT_EQ(owner->currentQuest, &coins) << "the quest runs on under the win screen";

  // Press tolerates a button that is not interactable yet, so too short a wait would show up only
  // in the checks that follow.
  StepRealSeconds(4.5f);  // the resume button grows in after 3.1 s of real time
  Press(resume);
  EXPECT_EQ(owner->currentQuest, nullptr);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(arrowObject->activeSelf());
  // The objects need not be gone at once, so one frame passes before the reference is checked.
  Frames(1);
  EXPECT_FALSE(spawned) << "the level's objects are destroyed";
  // The chosen giver returns although it is only 10 units away, so the distance rule concerns the
  // other givers: the one at 20 units stays hidden and the one at 40 returns.
  EXPECT_TRUE(Available(chosen));
  EXPECT_FALSE(near->gameObject()->activeSelf()) << "within 30 units of the player: stays away";
  EXPECT_TRUE(Available(far));
  hub->LevelFinished();
  EXPECT_EQ(Wallet().Money(), before + 100) << "a Win with no quest running pays nothing";

  hub->GotCoin();
  EXPECT_EQ(Wallet().Money(), before + 100) << "the level no longer listens";
}

TEST_F(QuestFlowTest, death_ends_the_quest_without_a_message_and_stops_its_countdown) {
  auto* hudObject = engine::GameObject::Create("HUD", false);
  auto* hud = hudObject->AddComponent<Game::HUDController>();
  hudObject->SetActive(true);
  hub->hud = hud;
  LevelScoresTime timed;
  timed.needScores = 1000;
  timed.time = 30;
  QuestGiver* giver = AddGiver("Giver", {0, 0, 10});
  AddOwner({&timed});
  AcceptAt(giver);
  // Accepting alone starts the countdown, and its 30 s do not run out here, so only the death can
  // remove it.
  EXPECT_EQ(hud->RunningCountDowns(), 1);
  hub->CharDied();
  EXPECT_EQ(owner->currentQuest, nullptr);
  EXPECT_FALSE(loseWindow->activeSelf());
  EXPECT_FALSE(mission->gameObject()->activeSelf());
  EXPECT_EQ(hud->RunningCountDowns(), 0) << "a forgotten countdown would end the next play";
  // An empty state passes as well. If it still points to something, no subscriber may be left on
  // its score event, or a later change could reach a level that is about to go out of scope.
  EXPECT_FALSE(timed.state.Get() && timed.state->LevelScoresChanged.HasSubscribers());
  EXPECT_TRUE(Available(giver));
}

TEST_F(QuestFlowTest, running_out_of_time_ends_the_quest_like_a_death) {
  auto* hudObject = engine::GameObject::Create("HUD", false);
  auto* hud = hudObject->AddComponent<Game::HUDController>();
  hudObject->SetActive(true);
  hub->hud = hud;
  LevelScoresTime timed;
  timed.needScores = 1000;
  timed.time = 2;
  QuestGiver* giver = AddGiver("Giver", {0, 0, 10});
  AddOwner({&timed});
  Counter<> dead;
  hub->Dead.Add([&] { dead(); });
  AcceptAt(giver);
  // The limit of 2 s passes with 1.5 s to spare. Dead has to be counted exactly once, so a
  // countdown that fired again in the remaining time would be caught.
  Seconds(3.5f);
  EXPECT_EQ(dead.count, 1);
  EXPECT_EQ(owner->currentQuest, nullptr);
  EXPECT_EQ(hud->RunningCountDowns(), 0);
}

TEST_F(QuestFlowTest, a_quest_lost_by_its_rule_shows_the_lose_message_and_ends) {
  QuestGiver* giver = AddGiver("Giver", {0, 0, 10});
  AddOwner({&race});
  AcceptAt(giver);
  EXPECT_EQ(mission->text(), "Pass every flag before the others");
  hub->LoseQuest();
  EXPECT_TRUE(loseWindow->activeSelf());
  EXPECT_EQ(loseText->text(), "Too slow! Another runner reached the last flag first.");
  EXPECT_EQ(engine::Time::timeScale(), 0);
  // The quest is over at the loss itself, before Continue is pressed; after that only the window
  // holds the game at time scale 0.
  EXPECT_EQ(owner->currentQuest, nullptr);
  // Game time stands still under the window, so the wait has to be in real seconds.
  StepRealSeconds(2);
  Press(loseContinue);
  EXPECT_FALSE(loseWindow->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1);
  hub->LoseQuest();
  EXPECT_FALSE(loseWindow->activeSelf()) << "nothing to lose when no quest runs";
}

TEST_F(QuestFlowTest, a_pickup_counts_once_and_switches_its_arrow_target_off) {
  QuestGiver* giver = AddGiver("Giver", {0, 0, -30});
  AddOwner({&coins});
  AcceptAt(giver);
  Counter<std::string> collected;
  hub->ItemCollected.Add([&](std::string item) { collected(item); });
  engine::GameObject* root = owner->instantiatedQuestObjects[0].Get();
  // The template creates the pickup at z 10 first, so it is child 0.
  engine::GameObject* first = root->transform()->GetChild(0)->gameObject();
  MovePlayer({0, 0.5f, 10});
  Frames(3);
  // Half a unit from the pickup is still within its radius of 0.8, so this move would expose a
  // second collection.
  MovePlayer({0, 0.5f, 9.5f});
  Frames(3);
  EXPECT_EQ(collected.count, 1);
  EXPECT_EQ(std::get<0>(collected.last), "Shell");
  EXPECT_FALSE(first->activeSelf());
  EXPECT_FALSE(first->GetComponent<DefaultArrowTarget>()->IsActive());
}

TEST_F(QuestFlowTest, the_dump_tells_the_offer_and_the_running_quest) {
  QuestGiver* giver = AddGiver("Giver", {0, 0, 10});
  AddOwner({&coins});
  owner->PlayerNearQuestGiver(giver);
  nlohmann::json offered = engine::StateDump::Collect()["quest"];
  // The level is reported by its index in the owner's list, where the coin level is the only
  // entry.
  EXPECT_EQ(offered["offered"]["level"], 0);
  EXPECT_TRUE(offered["running"].is_null());
  Press(accept);
  nlohmann::json running = engine::StateDump::Collect()["quest"];
  // Offer and running quest trade places: before accepting, running is null, and afterwards
  // offered is.
  EXPECT_TRUE(running["offered"].is_null());
  EXPECT_EQ(running["running"]["info"], "Coins: 0/1");
  // One number for each level of the owner. The single offer above makes it 1, and accepting does
  // not count again.
  EXPECT_EQ(running["startedTimes"], nlohmann::json::array({1}));
}

}  // namespace
}  // namespace Quorvane::Data::Levels::test
