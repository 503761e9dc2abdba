/*
 * Runs animals frame by frame in the fixture's world and reads back their state, bites, rewards
 * and update rate. A test places a bot by name, lets one frame set it up, then moves a target or
 * the player to a chosen distance and steps time past the moment of interest. Kills and scores
 * arrive through the hub's events and are gathered in the fixture's lists. The last tests turn
 * from behaviour to cost: how often an animal is simulated, given how far the player is and where
 * a camera looks.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "tests/world/WorldFixture.h"
#include "world/AnimalBot.h"
#include "world/AnimalBotCoward.h"
#include "world/AnimalBotPeasful.h"
#include "world/AnimalBotQuest.h"
#include "world/EatableBot.h"

namespace Quorvane::Game::test {
namespace {

using engine::Vector3;
using State = BitingBot::State;

class BotTest : public WorldFixture {
 protected:
  // The player is parked about 70 units from the origin, where most bots are placed, so that it
  // stays well outside their chase range unless a test moves it.
  BotTest() {
    RegisterSpecies(Species("Wolf", Temperament::Aggressive));
    RegisterSpecies(Species("Deer", Temperament::Coward));
    RegisterSpecies(Species("Boar", Temperament::Peaceful));
    player->transform()->SetPosition({50, 0, 50});
    hub->BotKill.Add([this](std::string name) { kills.push_back(name); });
    hub->ScoresChanged.Add([this](int v) { scores.push_back(v); });
  }

  // A bot set up (one frame run) whose enemy is then `target`.
  template <class T>
  T* ReadyBot(const std::string& name, Target* target) {
    // The order matters: a fresh bot holds the player as its enemy after the set-up frame, so the
    // test's own target is set once that frame has run.
    T* bot = PlaceBot<T>(name, {0, 0, 0});
    Frames(1);
    bot->SetEnemy(target);
    return bot;
  }
  // Measures from where the bot stands now, along x. Bots walk between frames, so the distance
  // holds just for the moment of the call and tests repeat it before a check that depends on it.
  void PutAt(Target* target, const AnimalBotBase* bot, float distance) {
    target->transform()->SetPosition(bot->transform()->position() + Vector3(distance, 0, 0));
  }

  std::vector<std::string> kills;
  std::vector<int> scores;
};

// The edge values belong to the outer state: at exactly 10 the bot still wanders, at 9.99 it
// chases, and at exactly 2 it still chases instead of biting.
TEST_F(BotTest, ranges_are_strictly_less_for_chase_and_bite) {
  Target* target = AddTarget({0, 0, 0});
  auto* bot = ReadyBot<AnimalBot>("Wolf", target);
  struct Case {
    float distance;
    State expected;
  } cases[] = {{10.f, State::Move}, {9.99f, State::Pursue}, {2.f, State::Pursue}};
  for (const Case& c : cases) {
    PutAt(target, bot, c.distance);
    Frames(1);
    EXPECT_EQ(bot->currentState, c.expected) << "enemy at " << c.distance;
  }
  // Within bite range the cooldown (2 s from set-up) is not ready yet: the bot keeps its state.
  PutAt(target, bot, 1.99f);
  Frames(1);
  EXPECT_EQ(bot->currentState, State::Pursue);
  EXPECT_EQ(target->hits, 0);
}

TEST_F(BotTest, a_bot_bites_once_every_two_seconds_while_its_enemy_stays_in_range) {
  Target* target = AddTarget({0, 0, 0});
  auto* bot = ReadyBot<AnimalBot>("Wolf", target);
  PutAt(target, bot, 1);
  // The times add up around a 2 s cooldown and a 1.5 s recovery: no bite at 1.9 s, the first by
  // 2.1 s, recovered by 3.7 s, the second bite by 4.1 s and the third by 6.1 s.
  Seconds(1.9f);
  EXPECT_EQ(target->hits, 0) << "the cooldown starts at set-up";
  Seconds(0.2f);
  EXPECT_EQ(target->hits, 1);
  EXPECT_FLOAT_EQ(target->taken, 3);
  EXPECT_EQ(target->lastDamager, bot);
  EXPECT_EQ(bot->currentState, State::Attacking);
  Seconds(1.6f);
  EXPECT_EQ(bot->currentState, State::Idle) << "recovered after 1.5 s, waiting for the cooldown";
  EXPECT_EQ(target->hits, 1);
  Seconds(0.4f);
  EXPECT_EQ(target->hits, 2);
  Seconds(2);
  EXPECT_EQ(target->hits, 3);
}

// The pooled instance carries its history: the first life starts with the player as enemy, the
// second with none, so it needs a hit to gain one.
TEST_F(BotTest, a_fresh_bot_targets_the_player_and_a_reused_one_waits_to_be_hit) {
  auto* bot = PlaceBot<AnimalBot>("Wolf", {0, 0, 0});
  Frames(1);
  EXPECT_EQ(bot->Enemy(), player);
  bots->ReturnInPull(bot);
  EXPECT_FALSE(bot->gameObject()->activeSelf());
  auto* again = PlaceBot<AnimalBot>("Wolf", {3, 0, 0});
  ASSERT_EQ(again, bot) << "the pool hands out the same instance";
  Frames(1);
  EXPECT_EQ(again->Enemy(), nullptr);
  EXPECT_FLOAT_EQ(again->CurrHealth(), 20);
  Target* hitter = AddTarget(again->transform()->position() + Vector3(1, 0, 0));
  again->GetHit(hitter, 1);
  EXPECT_EQ(again->Enemy(), hitter);
  // Just over the 2 s cooldown, so the bot has had time for at least one bite at a target one unit
  // away.
  Seconds(2.1f);
  EXPECT_GE(hitter->hits, 1) << "it turns on whoever hit it";
}

// A spawner may go before the animals it placed (a quest's spawner goes with the quest): the animal then
// shows no popups and, its corpse time over, has no pool to go back to, and reaches for neither.
TEST_F(BotTest, an_animal_outlives_its_spawner_without_reaching_for_it) {
  Target* hitter = AddTarget({1, 0, 0});
  auto* bot = ReadyBot<AnimalBot>("Wolf", hitter);
  engine::Destroy(bots->gameObject());
  // The frame lets the destruction take effect; the bot's reference to its spawner then reads as
  // empty.
  Frames(1);
  EXPECT_FALSE(bot->spawner);
  bot->GetHit(hitter, 30);
  EXPECT_TRUE(bot->IsDead());
  EXPECT_TRUE(popups->popups.empty());
  // Runs a second past the corpse time, the moment when the animal would go back to its pool. The
  // kill is still reported, and just once.
  Seconds(AnimalBotBase::kCorpseTime + 1);
  EXPECT_EQ(kills, std::vector<std::string>{"Wolf"});
}

TEST_F(BotTest, one_death_pays_its_rewards_once) {
  Target* hitter = AddTarget({1, 0, 0});
  auto* bot = ReadyBot<AnimalBot>("Wolf", hitter);
  int healthEvents = 0;
  bot->HealthChanged.Add([&] { ++healthEvents; });
  // Experience is compared with its value before the kill, so the check does not depend on what
  // the record starts with.
  int xpBefore = PlayerRecord().CurrentXp();
  bot->GetHit(hitter, 30);
  // The first hit of 30 already exceeds the wolf's 20 health. This one lands on a dead bot and
  // must raise no health event, kill, score, experience or popup.
  bot->GetHit(hitter, 30);
  EXPECT_TRUE(bot->IsDead());
  EXPECT_EQ(bot->currentState, State::Death);
  EXPECT_EQ(healthEvents, 1);
  EXPECT_EQ(kills, std::vector<std::string>{"Wolf"});
  EXPECT_EQ(scores, std::vector<int>{15});
  EXPECT_EQ(PlayerRecord().CurrentXp(), xpBefore + 12);
  EXPECT_EQ(popups->popups.size(), 2u) << "the damage number and the experience";
  // Longer than the 2 s cooldown, with the hitter one unit away: a living wolf would have bitten
  // by now.
  Seconds(3);
  EXPECT_EQ(hitter->hits, 0) << "the dead do not bite";
}

TEST_F(BotTest, an_uneaten_carcass_lies_twenty_seconds_and_an_eaten_one_goes_at_once) {
  auto* lying = PlaceBot<AnimalBot>("Wolf", {0, 0, 0});
  Frames(1);
  // A hit may come without a hitter; the bot still dies and starts its corpse time. The waits of
  // 19.9 s and 0.2 s then bracket the 20 s mark.
  lying->GetHit(nullptr, 50);
  Seconds(19.9f);
  EXPECT_TRUE(lying->gameObject()->activeSelf());
  Seconds(0.2f);
  EXPECT_FALSE(lying->gameObject()->activeSelf());
  EXPECT_FALSE(bots->Contains(lying));

  auto* eaten = PlaceBot<AnimalBot>("Wolf", {5, 0, 0});
  ASSERT_EQ(eaten, lying) << "reused";
  Frames(1);
  eaten->GetHit(nullptr, 50);
  Seconds(1);
  eaten->gameObject()->GetComponentInChildren<EatableBot>(true)->Eaten();
  EXPECT_FALSE(eaten->gameObject()->activeSelf());
  auto* next = PlaceBot<AnimalBot>("Wolf", {5, 0, 0});
  Frames(1);
  // The second death was 1 s before the carcass was eaten, so its 20 s wait would have run out 19
  // s into the new life. Waiting 20 s goes past that point.
  Seconds(20);
  EXPECT_TRUE(next->gameObject()->activeSelf()) << "the dropped 20 s wait does not release the new life";
}

TEST_F(BotTest, a_frightened_coward_flees_every_five_seconds_and_never_bites) {
  Target* enemy = AddTarget({0, 0, 0});
  auto* coward = ReadyBot<AnimalBotCoward>("Deer", enemy);
  PutAt(enemy, coward, 1);
  // An enemy one unit away is not enough by itself; the coward has to be hit before closeness
  // frightens it.
  Frames(2);
  EXPECT_EQ(coward->currentState, AnimalBotCoward::State::Move) << "calm until hit";
  coward->GetHit(enemy, 1);
  Frames(1);
  EXPECT_EQ(coward->currentState, AnimalBotCoward::State::RunningAway);
  // One frame and 4.9 s stay just inside the 5 s flight; the 0.12 s below carries the coward over
  // its end.
  Seconds(4.9f);
  EXPECT_EQ(coward->currentState, AnimalBotCoward::State::RunningAway);
  // At 5 s it passes through Idle and, with the enemy still at its heels, flees again the next frame.
  PutAt(enemy, coward, 1);
  Seconds(0.12f);
  EXPECT_EQ(coward->currentState, AnimalBotCoward::State::RunningAway);
  // The enemy stands still at this spot while the current flight runs out, so when the coward next
  // looks, nothing is near enough to start another.
  PutAt(enemy, coward, 3);
  Seconds(5.1f);
  EXPECT_EQ(coward->currentState, AnimalBotCoward::State::Move) << "out of fright distance it walks on";
  EXPECT_EQ(enemy->hits, 0);
}

// The hit is remembered: at 5 units it changes nothing visible, yet at 1.5 units the flight starts
// without a second hit.
TEST_F(BotTest, a_coward_hit_from_afar_flees_only_once_its_enemy_comes_close) {
  Target* enemy = AddTarget({0, 0, 0});
  auto* coward = ReadyBot<AnimalBotCoward>("Deer", enemy);
  PutAt(enemy, coward, 5);
  coward->GetHit(enemy, 1);
  Frames(3);
  EXPECT_EQ(coward->currentState, AnimalBotCoward::State::Move);
  PutAt(enemy, coward, 1.5f);
  Frames(1);
  EXPECT_EQ(coward->currentState, AnimalBotCoward::State::RunningAway);
}

TEST_F(BotTest, a_peaceful_bot_ignores_its_neighbour_until_the_first_hit) {
  Target* neighbour = AddTarget({0, 0, 0});
  auto* boar = ReadyBot<AnimalBotPeasful>("Boar", neighbour);
  PutAt(neighbour, boar, 1);
  Seconds(5);
  EXPECT_EQ(boar->currentState, State::Move);
  EXPECT_EQ(neighbour->hits, 0);
  boar->GetHit(neighbour, 1);
  EXPECT_TRUE(boar->currentAgressiveness);
  // The 5 s of calm outlasted the 2 s cooldown, so the first bite comes within two frames of the
  // hit. The next one has to wait the full 2 s again.
  Frames(2);
  EXPECT_EQ(neighbour->hits, 1) << "its cooldown ran out long ago";
  Seconds(2.05f);
  EXPECT_EQ(neighbour->hits, 2);
  bots->ReturnInPull(boar);
  auto* calm = PlaceBot<AnimalBotPeasful>("Boar", {0, 0, 0});
  // Read before a frame has run, so the flag must already be cleared by the return to the pool or
  // by the placing, not by a later update.
  EXPECT_FALSE(calm->currentAgressiveness) << "cleared for the next life";
}

TEST_F(BotTest, a_quest_bot_stands_still_beyond_thirty_units_and_vanishes_a_frame_after_death) {
  SpeciesData runner = Species("Lynx", Temperament::Aggressive, 3);
  RegisterSpecies(runner);
  // One unit beyond the 30 at which the quest bot stops. It stays at speed 0 there, and the hit
  // below does not wake it.
  player->transform()->SetPosition({31, 0, 0});
  auto* quest = PlaceBot<AnimalBotQuest>("LynxQuest", {0, 0, 0});
  Seconds(1.5f);
  EXPECT_FLOAT_EQ(quest->speed, 0);
  quest->GetHit(player, 1);
  Seconds(1);
  EXPECT_FLOAT_EQ(quest->speed, 0) << "even when hit";
  EXPECT_LT(glm::length(engine::math::Flat(quest->transform()->position())), 0.05f);
  // Eight units is inside both the 30 unit limit and the 10 unit chase range, so the bot regains
  // its speed of 3 and goes straight into pursuit.
  player->transform()->SetPosition(quest->transform()->position() + Vector3(8, 0, 0));
  Seconds(1.05f);
  EXPECT_FLOAT_EQ(quest->speed, 3);
  EXPECT_EQ(quest->currentState, State::Pursue);

  quest->GetHit(player, 100);
  EXPECT_EQ(kills, std::vector<std::string>{"LynxQuest"});
  EXPECT_TRUE(quest->gameObject()->activeSelf()) << "it goes on the frame after its death";
  Frames(1);
  EXPECT_FALSE(quest->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(quest->speed, 3) << "deactivation restores the template's speed";
}

TEST_F(BotTest, new_wander_targets_land_on_ground_not_water) {
  engine::GameObject* pond = engine::GameObject::Create("Pond");
  pond->SetLayer(kWater);
  pond->transform()->SetPosition({10, 0, 0});  // x 5..15, z -10..10
  auto* box = pond->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize({10, 2, 20});
  auto* bot = PlaceBot<AnimalBot>("Wolf", {0, 0, 0});
  Frames(2);
  // Destinations vary from call to call, so twenty are drawn, within a reach that covers the pond.
  for (int i = 0; i < 20; ++i) {
    Vector3 to = bot->FindNewDestination(20);
    // Checked first because a point that is not finite would pass the pond check below: infinity
    // is not less than 14.5.
    ASSERT_TRUE(std::isfinite(to.x));
    // The forbidden area is half a unit smaller than the pond on each side, so a target right at
    // the shore is accepted.
    EXPECT_FALSE(to.x > 5.5f && to.x < 14.5f && std::abs(to.z) < 9.5f) << "in the pond at " << to.x << ", " << to.z;
  }
}

// A wandering animal sets its agent's walking speed at each decision; knocking the speed off every frame
// shows how often it decides.
TEST_F(BotTest, an_animal_out_of_sight_decides_every_fourth_frame_and_one_near_the_player_every_frame) {
  struct Case {
    float playerDistance;
    int decisions;
  } cases[] = {{70.f, 2}, {15.f, 8}};
  // Eight frames hold exactly two turns of a one-in-four rhythm, whichever frame the first falls
  // on. At 15 units the player is near enough for full simulation but outside the chase range of
  // 10, so the animal still wanders.
  for (const Case& c : cases) {
    auto* bot = PlaceBot<AnimalBot>("Wolf", {0, 0, 0});
    Frames(1);
    player->transform()->SetPosition(bot->transform()->position() + Vector3(c.playerDistance, 0, 0));
    auto* agent = bot->GetComponent<engine::NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    bot->speed = 2;
    int decisions = 0;
    for (int frame = 0; frame < 8; ++frame) {
      // Clearing the speed before the frame means that a value of 2 afterwards can only have been
      // set during it.
      agent->SetSpeed(0);
      Frames(1);
      if (agent->speed() == 2) ++decisions;
    }
    EXPECT_EQ(decisions, c.decisions) << "player " << c.playerDistance << " away";
    bots->ReturnInPull(bot);
  }
}

// Far from the player and seen by no camera, a walking wolf's walk, decisions and animator advance one
// frame in four, yet over the time gathered: it covers the ground at its real pace and stands on the mesh
// after every move. Once the player comes near it is simulated every frame again at once.
TEST_F(BotTest, an_animal_out_of_sight_keeps_its_pace_on_the_ground_and_is_simulated_in_full_once_near) {
  RegisterSpecies(Species("Walker", Temperament::Aggressive, 2));
  auto* wolf = PlaceBot<AnimalBot>("Walker", {-30, 0, -30});
  Frames(1);
  auto* agent = wolf->GetComponent<engine::NavMeshAgent>();
  auto* animator = wolf->GetComponent<engine::Animator>();
  ASSERT_NE(agent, nullptr);
  ASSERT_NE(animator, nullptr);
  Vector3 last = wolf->transform()->position();
  float walked = 0;
  int moves = 0;
  const int frames = 6 * 60;
  for (int frame = 0; frame < frames; ++frame) {
    Frames(1);
    const Vector3 now = wolf->transform()->position();
    if (now == last) continue;
    // Adds up the separate steps instead of the distance from start to end, so a change of
    // direction does not shorten the result.
    ++moves, walked += glm::distance(now, last), last = now;
    const engine::NavSampleResult ground = engine::NavMesh::SamplePosition(now, 1, engine::NavMesh::AllAreas);
    ASSERT_TRUE(ground.Found());
    EXPECT_NEAR(ground.distance, 0, 1e-3f) << "frame " << frame;
  }
  EXPECT_EQ(agent->updateEvery(), 4);
  EXPECT_EQ(animator->updateEvery(), 4);
  auto* body = wolf->GetComponent<engine::Rigidbody>();
  EXPECT_TRUE(body->poseHeld()) << "the physics leaves its body be";
  // One move in four frames would give about 90 moves in 360; the limit of 180 leaves room but
  // still rules out a move on each frame.
  EXPECT_LT(moves, frames / 2) << "it moves on its turns only";
  // Six seconds at speed 2 make 12 units, and 80 percent of that, 9.6, is enough. A walk that
  // dropped the time between its turns would cover about 3.
  EXPECT_GT(walked, 0.8f * 2 * 6) << "over the time gathered it walks at its speed";

  player->transform()->SetPosition(wolf->transform()->position() + Vector3(5, 0, 0));
  Frames(1);
  EXPECT_EQ(agent->updateEvery(), 1);
  EXPECT_EQ(animator->updateEvery(), 1);
  Frames(1);  // the time it had gathered is spent
  EXPECT_FALSE(body->poseHeld());
  EXPECT_LT(glm::distance(body->position(), wolf->transform()->position()), 0.1f) << "its body is where it stands";
  // Thirty frames are half a second, in which a wolf of speed 2 closes about one of the five
  // units. It stays outside bite range and has no reason to stop.
  for (int frame = 0; frame < 30; ++frame) {
    const Vector3 before = wolf->transform()->position();
    Frames(1);
    EXPECT_NE(wolf->transform()->position(), before) << "chasing the player it moves every frame (" << frame << ")";
  }
}

// A drawn animal far from the player, with one camera looking straight away from it: behind the camera by
// less than the view's margin it is simulated in full (a turn of the camera finds it up to date); farther
// behind, it is not; in front of the camera it always is.
TEST_F(BotTest, an_animal_in_or_near_a_cameras_view_is_simulated_in_full) {
  SpeciesData drawn = Species("Drawn", Temperament::Aggressive, 2);
  // The registered builder shares ownership of this copy, so the data lives as long as the builder
  // does, even after the test's locals are gone.
  auto copy = std::make_shared<std::pair<SpeciesData, WorldData>>(drawn, world);
  engine::Templates::Register(
      drawn.name, [copy](engine::GameObject& root) { BuildAnimal(root, copy->first, copy->second, false, true); });
  auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
  struct Case {
    float behind;  // metres from the camera to the animal, against the camera's look
    int every;
  } cases[] = {{-10.f, 1}, {AnimalBotBase::kViewMargin - 1, 1}, {AnimalBotBase::kViewMargin + 3, 4}};
  for (const Case& c : cases) {
    auto* bot = PlaceBot<AnimalBot>("Drawn", {-30, 0, -30});
    // A positive value puts the camera farther along z than the animal, which is then behind it;
    // -10 puts the animal ten units in front. The player is over 100 units away, so the camera
    // alone decides the rate.
    camera->transform()->SetPosition(bot->transform()->position() + Vector3(0, 0, c.behind));
    Frames(3);
    EXPECT_EQ(bot->GetComponent<engine::NavMeshAgent>()->updateEvery(), c.every) << c.behind << " m behind";
    bots->ReturnInPull(bot);
  }
}

}  // namespace
}  // namespace Quorvane::Game::test
