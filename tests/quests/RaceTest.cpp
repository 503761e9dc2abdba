/*
 * Plays whole races in a small built scene and checks the countdown, the checkpoint order,
 * winning, losing and the pace of the animals that run against the player. A test hands Start a
 * course; Start registers a template for it, accepts the quest at a giver and returns the race
 * object this creates. From there the tests move the player with Enter or let time pass, then read
 * the race, the runners, the quest owner and the windows. The last test leaves the quest out and
 * runs a lone animal around its own points.
 */
#include <gtest/gtest.h>

#include "engine/animal/AnimalAI.h"
#include "engine/animal/AnimalInput.h"
#include "engine/core/Interruptions.h"
#include "engine/core/Templates.h"
#include "engine/nav/NavMeshAgent.h"
#include "quests/LevelRace.h"
#include "quests/QuestProps.h"
#include "quests/QuestRunningBehaviour.h"
#include "quests/RaceContestant.h"
#include "quests/RacePoint.h"
#include "quests/RaceQuest.h"
#include "tests/quests/QuestFixture.h"

namespace Quorvane::Data::Levels::test {
namespace {

// The order of points matters: checkpoints are taken from first to last. An empty contestants list
// gives a race with nobody to lose to.
struct Course {
  std::vector<engine::Vector3> points;
  std::vector<engine::Vector3> contestants;
};

class RaceTest : public QuestFixture {
 protected:
  RaceTest() {
    input = player->gameObject()->AddComponent<engine::AnimalInput>();
    countdown = engine::UiFactory::CreateText("Countdown", canvas->transform(), "", {0, 100}, {300, 100});
    countdown->gameObject()->SetActive(false);
    level.description = "questRaceFox";
    level.shortDescriptionLocalizationKey = "questRaceShort";
    level.loseMessage = "questRaceLost";
    // Must match the name under which Start registers its builder, or the quest would not find the
    // course.
    level.levelTemplates = {"TestRace"};
  }
  ~RaceTest() override {
    // A test may end with its race still running, and that quest refers to level, a member
    // destroyed before the base fixture, so it is finished here. The owner can be null because not
    // every test calls Start.
    if (owner && owner->currentQuest) owner->FinishQuest();
  }

  // Starts the race quest over the course; returns the race object.
  RaceQuest* Start(const Course& course) {
    // The builder is kept under its name and runs when the quest creates its objects, so it holds
    // its own copy of course.
    engine::Templates::Register("TestRace", [this, course](engine::GameObject& root) {
      engine::GameObject* start = engine::GameObject::Create("Start", root.transform());
      start->transform()->SetPosition({0, 0, -5});
      start->transform()->SetEulerAngles({0, 90, 0});
      std::vector<RacePoint*> points;
      for (engine::Vector3 at : course.points) {
        engine::GameObject* p = engine::GameObject::Create("Point", root.transform());
        p->SetLayer(2);
        p->transform()->SetPosition(at);
        auto* trigger = p->AddComponent<engine::SphereCollider>();
        trigger->SetIsTrigger(true);
        // With a radius of 1 and checkpoints at least 10 apart, as in the order test, the player
        // touches one at a time.
        trigger->SetRadius(1);
        points.push_back(p->AddComponent<RacePoint>());
      }
      std::vector<engine::Transform*> spots;
      std::vector<RaceContestant*> runners;
      for (engine::Vector3 at : course.contestants) {
        engine::GameObject* spot = engine::GameObject::Create("Spot", root.transform());
        spot->transform()->SetPosition(at);
        spots.push_back(spot->transform());
        engine::GameObject* runner = QuestProps::AnimalActor(root.transform(), "Runner", "Fox", at.x, at.z);
        runner->transform()->SetPosition(at);
        runners.push_back(runner->AddComponent<RaceContestant>());
      }
      // The callback borrows the local lists by reference, so it has to run before the builder
      // returns.
      root.AddComponentWith<RaceQuest>([&](RaceQuest& r) {
        r.countdownText = countdown;
        r.playerStartPos = start->transform();
        r.points = points;
        r.contestantPos = spots;
        r.contestants.assign(runners.begin(), runners.end());
      });
    });
    QuestGiver* giver = AddGiver("Giver", {30, 0, 30});
    AddOwner({&level});
    // Tells the owner directly that the player is near, so nobody has to walk to the giver before
    // pressing accept.
    owner->PlayerNearQuestGiver(giver);
    Press(accept);
    Frames(1);
    // The level names a single template, so the race is the first object the quest created.
    return owner->instantiatedQuestObjects.at(0)->GetComponent<RaceQuest>();
  }

  // Puts the player on the checkpoint and gives the physics three frames to report the trigger. An
  // inactive checkpoint can be passed too: the player still moves there, but nothing is counted.
  void Enter(RacePoint* point) {
    MovePlayer(point->transform()->position());
    Frames(3);
  }

  engine::AnimalInput* input = nullptr;
  engine::Text* countdown = nullptr;
  LevelRace level;
};

TEST_F(RaceTest, countdown_locks_the_player_for_three_seconds_and_shows_3_2_1_go) {
  RaceQuest* race = Start({{{0, 0, 10}}, {}});
  EXPECT_LT(engine::math::Distance(player->transform()->position(), {0, 0, -5}), 0.2f) << "on the start line";
  EXPECT_NEAR(player->transform()->eulerAngles().y, 90, 1);
  EXPECT_FALSE(input->enabled());
  EXPECT_TRUE(countdown->gameObject()->activeSelf());
  EXPECT_EQ(countdown->text(), "3");
  // Samples sit on both sides of each change: the text turns from 3 to 2 between 0.7 and 0.9 s,
  // and the input comes back between 2.9 and 3.1 s, a little after Go! appears.
  struct Step {
    float at;
    const char* text;
    bool inputOn;
  } steps[] = {{0.7f, "3", false}, {0.9f, "2", false},   {1.7f, "2", false}, {1.9f, "1", false},
               {2.7f, "1", false}, {2.9f, "Go!", false}, {3.1f, "Go!", true}};
  float now = 0;
  for (const Step& s : steps) {
    // The table holds times since Start returned, so each wait is a difference: going from 0.7 to
    // 0.9 waits 0.2 s.
    Seconds(s.at - now);
    now = s.at;
    EXPECT_EQ(countdown->text(), s.text) << "at " << s.at;
    EXPECT_EQ(input->enabled(), s.inputOn) << "at " << s.at;
  }
  // At this point now is 3.1, so this waits 0.6 s; the 0.3 s after it ends at 4.0, past the moment
  // of hiding.
  Seconds(3.7f - now);
  EXPECT_TRUE(countdown->gameObject()->activeSelf());
  Seconds(0.3f);
  EXPECT_FALSE(countdown->gameObject()->activeSelf()) << "hidden at 3.8 s";
  (void)race;
}

TEST_F(RaceTest, checkpoints_count_in_order_and_the_last_one_wins) {
  RaceQuest* race = Start({{{0, 0, 10}, {10, 0, 10}, {10, 0, 0}}, {}});
  // Refers to the race's own list, so it must not be used once FinishQuest has ended the quest.
  auto& p = race->points;
  EXPECT_TRUE(p[0]->gameObject()->activeSelf());
  EXPECT_FALSE(p[1]->gameObject()->activeSelf());
  EXPECT_FALSE(p[2]->gameObject()->activeSelf());
  Enter(p[2]);  // not its turn: not even there
  EXPECT_EQ(race->currentPlayerPointIndex, 0);
  Enter(p[0]);
  EXPECT_EQ(race->currentPlayerPointIndex, 1);
  EXPECT_FALSE(p[0]->gameObject()->activeSelf());
  EXPECT_TRUE(p[1]->gameObject()->activeSelf());
  EXPECT_EQ(arrow->CalculateTarget(), p[1]->transform()) << "the arrow points at the active checkpoint";
  Enter(p[1]);
  EXPECT_FALSE(owner->WinShown());
  EXPECT_FALSE(engine::Interruptions::Allowed()) << "no outside notice breaks into a running race";
  Enter(p[2]);
  EXPECT_TRUE(owner->WinShown());
  owner->FinishQuest();
  Frames(1);
  EXPECT_TRUE(engine::Interruptions::Allowed()) << "the race over, notices may come again";
}

TEST_F(RaceTest, with_one_checkpoint_the_first_contact_wins) {
  RaceQuest* race = Start({{{0, 0, 6}}, {}});
  Enter(race->points[0]);
  EXPECT_TRUE(owner->WinShown());
}

TEST_F(RaceTest, without_contestants_the_race_cannot_be_lost) {
  Start({{{0, 0, 30}}, {}});
  // The checkpoint is 35 units from the start line and the player stays put, so this time passes
  // without a win either.
  Seconds(20);
  EXPECT_FALSE(loseWindow->activeSelf());
  EXPECT_EQ(owner->currentQuest, &level);
}

TEST_F(RaceTest, a_contestant_waits_1_5_s_at_each_point_and_arriving_first_loses_the_quest) {
  // Three points within reach of the contestant's start: only the time rule holds it back.
  RaceQuest* race = Start({{{6, 0, 6}, {6.5f, 0, 6}, {7, 0, 6}}, {{6, 0, 5.5f}}});
  RaceContestant* runner = race->contestants[0].Get();
  // The waits add up to 2.9, 3.3, 4.5, 5.1 and 6.8 s. The first point falls just after 3 s, the
  // second about 1.5 s later and the third about 1.5 s after that, so the checks stay clear of the
  // changes.
  Seconds(2.9f);
  EXPECT_FALSE(runner->started);
  EXPECT_EQ(runner->currentPointIndex, 0);
  Seconds(0.4f);
  EXPECT_TRUE(runner->started);
  EXPECT_EQ(runner->currentPointIndex, 1) << "its first point is taken once it runs";
  Seconds(1.2f);
  EXPECT_EQ(runner->currentPointIndex, 1) << "not within 1.5 s of the previous point";
  Seconds(0.6f);
  EXPECT_EQ(runner->currentPointIndex, 2);
  EXPECT_FALSE(loseWindow->activeSelf());
  // Losing can destroy the runner during the next wait, so the plain pointer is no longer fit to
  // read; this handle turns false once its object is gone.
  engine::Ref<RaceContestant> held(runner);
  Seconds(1.7f);
  // The lost race ends the quest, whose objects go at once while the lose window stops time.
  EXPECT_TRUE(!held || held->finished);
  EXPECT_TRUE(loseWindow->activeSelf());
  EXPECT_EQ(loseText->text(), "Too slow! Another runner reached the last flag first.");
  EXPECT_EQ(owner->currentQuest, nullptr);
}

TEST_F(RaceTest, a_contestant_goes_by_path_distance_and_not_in_the_frame_its_agent_comes_back) {
  RaceQuest* race = Start({{{6, 0, 6}, {30, 0, 30}}, {{6, 0, 5.5f}}});
  RaceContestant* runner = race->contestants[0].Get();
  Seconds(3.3f);
  ASSERT_EQ(runner->currentPointIndex, 1);
  // At 5.3 s the 1.5 s wait is over, so distance alone, about 34 units even in a straight line,
  // keeps the index at 1.
  Seconds(2);
  EXPECT_EQ(runner->currentPointIndex, 1) << "the next point is far along its path";

  // Next to the far point with its agent switched off for a while.
  runner->agent->SetEnabled(false);
  Frames(2);
  // Agent and transform are both moved, so they agree on the place, half a unit from the point,
  // when the agent is switched on again.
  runner->agent->Warp({30, 0, 29.5f});
  runner->transform()->SetPosition({30, 0, 29.5f});
  runner->agent->SetEnabled(true);
  runner->SetDestination(race->points[1]);
  Frames(1);
  EXPECT_FALSE(runner->finished) << "its agent was off in the frame before";
  engine::Ref<RaceContestant> held(runner);
  Frames(20);
  // Arriving first loses the race: the quest's objects go with it, or the runner stands finished.
  EXPECT_TRUE(!held || held->finished);
  EXPECT_TRUE(loseWindow->activeSelf());
}

TEST_F(RaceTest, a_running_animal_loops_over_its_points) {
  engine::GameObject* hare = QuestProps::AnimalActor(nullptr, "Hare", "Hare", 5, 5);
  hare->transform()->SetPosition({5, 0, 5});
  auto* loop = hare->AddComponent<QuestRunningBehaviour>();
  // All three points lie half a unit from the animal's start, so time and not distance decides
  // when it moves on.
  for (engine::Vector3 at : {engine::Vector3(5, 0, 5.5f), engine::Vector3(5.5f, 0, 5), engine::Vector3(5, 0, 4.5f)}) {
    engine::GameObject* p = engine::GameObject::Create("LapPoint");
    p->transform()->SetPosition(at);
    loop->points.push_back(p->transform());
  }
  Seconds(0.2f);
  EXPECT_EQ(loop->currentPointIndex, 0) << "1.5 s from its start to the first change";
  Seconds(1.5f);
  EXPECT_EQ(loop->currentPointIndex, 1);
  // This ends at 4.8 s: with changes near 1.5, 3.0 and 4.5 s the index has gone from 0 to 1, to 2
  // and back to 0.
  Seconds(3.1f);
  EXPECT_EQ(loop->currentPointIndex, 0) << "back to the first after the last";
}

}  // namespace
}  // namespace Quorvane::Data::Levels::test
