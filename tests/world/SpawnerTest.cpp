/*
 * Drives the spawners through simulated time and checks where they place objects, how many they
 * keep and when they give them back. Controller builds a spawner with a one-second period, so a
 * stretch of Seconds translates directly into a number of spawn or clean-up turns. Position tests
 * call FindPositionForSpawn directly, while the cap and distance tests watch spawnedObjects, the
 * list on which both counting and returning rest. The last test needs no world and runs a
 * TimeDestroyer on an engine of its own.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "data/CharacterSkills.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "tests/world/WorldFixture.h"
#include "world/Bot.h"
#include "world/ItemController.h"
#include "world/LevelDependentSpawner.h"
#include "world/TimeDestroyer.h"

namespace Quorvane::Game::test {
namespace {

using engine::Vector3;
// A template with nothing but a Bot on it, so it stays where it is put and no animal behaviour
// disturbs the counts or distances.
constexpr const char* kPebble = "Pebble";

class SpawnerTest : public WorldFixture {
 protected:
  SpawnerTest() {
    engine::Templates::Register(kPebble, [](engine::GameObject& root) { root.AddComponent<Bot>(); });
  }
  // The probe can hit both ground and props, while allowMask decides which of those hits counts as
  // a place to stand. A cap of 0 keeps the spawner from adding bots of its own, which suits tests
  // that only ask for positions or place bots themselves.
  BotController* Controller(int cap, float minRadius, float maxRadius, float destroyRadius,
                            int allowMask = 1 << kGround) {
    return engine::GameObject::Create("Spawner")->AddComponentWith<BotController>([&](BotController& s) {
      s.maxObjectCount = cap;
      s.spawnTime = 1;
      s.spawnMinRadius = minRadius;
      s.spawnMaxRadius = maxRadius;
      s.spawnDestroyRadius = destroyRadius;
      s.raycastMask = (1 << kGround) | (1 << kProps);
      s.allowToSpawnMask = allowMask;
      s.popup = popups;
      s.botNames = {kPebble};
    });
  }
  // A roof over the whole ground, on a layer the probes hit but the bots may not stand on.
  void AddRoof() {
    engine::GameObject* roof = engine::GameObject::Create("Roof");
    roof->SetLayer(kProps);
    // Centred at height 5 and 1 unit thick, the roof has its top at 5.5, the height expected of an
    // item that lands on it.
    roof->transform()->SetPosition({0, 5, 0});
    roof->AddComponent<engine::BoxCollider>()->SetSize({120, 1, 120});
  }
  static float Horizontal(Vector3 a, Vector3 b) { return glm::length(engine::math::Flat(a - b)); }
};

TEST_F(SpawnerTest, spawn_points_lie_on_allowed_ground_in_the_ring_around_the_player) {
  BotController* ring = Controller(0, 10, 20, 100);
  Frames(1);
  for (int i = 0; i < 200; ++i) {
    auto point = ring->FindPositionForSpawn("");
    ASSERT_TRUE(point.has_value());
    float d = Horizontal(*point, player->transform()->position());
    EXPECT_GE(d, 10);
    // The small excess over 20 allows for rounding in the distance; the lower bound has no such
    // slack.
    EXPECT_LE(d, 20.001f);
    EXPECT_NEAR(point->y, 0, 1e-3f) << "on the ground";
  }
  // With the minimum radius above the maximum the ring is empty, and the search has to answer with
  // no value instead of a point outside the limits.
  BotController* inverted = Controller(0, 21, 20, 100);
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(inverted->FindPositionForSpawn("").has_value());
}

TEST_F(SpawnerTest, no_spawn_lands_on_allowed_ground_that_the_navigation_mesh_leaves_out) {
  // A boulder on the animals' own layer: its top is ground to the probe, but no animal could walk off it.
  engine::GameObject* boulder = engine::GameObject::Create("Boulder");
  boulder->SetLayer(kGround);
  // Covers x from 10 to 20 and z from -15 to 15, up to a height of 3, so it fills part of the ring
  // on one side. Being on the ground layer it passes the layer check, which leaves the navigation
  // mesh as the reason to refuse its top.
  boulder->transform()->SetPosition({15, 1.5f, 0});
  boulder->AddComponent<engine::BoxCollider>()->SetSize({10, 3, 30});
  BotController* ring = Controller(0, 10, 20, 100);
  Frames(1);
  int found = 0;
  for (int i = 0; i < 200; ++i)
    if (auto point = ring->FindPositionForSpawn("")) {
      // A search may come back empty when it meets the boulder, so successes are counted and
      // judged on their own; a height near 3 would mean a spawn on top of it.
      ++found;
      EXPECT_NEAR(point->y, 0, 1e-3f) << "on the open ground, not the boulder's top";
    }
  EXPECT_GT(found, 150) << "the rest of the ring still takes spawns";
}

TEST_F(SpawnerTest, a_first_hit_outside_the_allowed_layers_fails_but_the_item_spawner_takes_any_hit) {
  AddRoof();
  BotController* bots = Controller(0, 0, 20, 100);
  auto* items = engine::GameObject::Create("Items")->AddComponentWith<ItemController>([](ItemController& c) {
    c.spawnTime = 1e6f;
    c.spawnMaxRadius = 20;
    // The item spawner has a single mask and no second check of the layer it hit, so the same roof
    // that stops the bots is a valid landing place here.
    c.mask = (1 << kGround) | (1 << kProps);
  });
  Frames(1);
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(bots->FindPositionForSpawn("").has_value()) << "the roof covers the ground";
  // The probe starts 1000 units above the player, well over the roof, so the roof is what it meets
  // first.
  EXPECT_FLOAT_EQ(items->heightOfSpawnRaycast, player->transform()->position().y + 1000);
  auto onRoof = items->FindPositionForSpawn("");
  ASSERT_TRUE(onRoof.has_value());
  EXPECT_NEAR(onRoof->y, 5.5f, 1e-3f);
}

TEST_F(SpawnerTest, one_spawn_per_period_up_to_the_cap_raised_before_the_spawner_is_set) {
  BotController* spawner = Controller(3, 5, 30, 100);
  std::vector<bool> spawnerSetWhenRaised;
  // Records the state at the moment of the event. The three false values below fix the order:
  // listeners run first and bot->spawner is set afterwards, so a listener must not read it.
  spawner->Spawned.Add([&](Bot* bot) { spawnerSetWhenRaised.push_back(bot->spawner != nullptr); });
  Seconds(0.95f);
  EXPECT_EQ(spawner->SpawnedCount(), 0u) << "the first spawn comes one full period after the start";
  Seconds(0.1f);
  EXPECT_EQ(spawner->SpawnedCount(), 1u);
  // By now about 6 periods have passed. The second and third bots fill the cap of 3, and the later
  // turns must add nothing.
  Seconds(5);
  EXPECT_EQ(spawner->SpawnedCount(), 3u) << "the cap holds";
  // The pool's own count shows that no further instance was created and then dropped from the
  // list.
  EXPECT_EQ(pool->InstanceCount(kPebble), 3u);
  EXPECT_EQ(spawnerSetWhenRaised, (std::vector<bool>{false, false, false}));
  for (const auto& bot : spawner->spawnedObjects) EXPECT_EQ(bot->spawner, spawner);
}

TEST_F(SpawnerTest, strays_go_back_one_per_period_first_spawned_first_and_the_exact_radius_stays) {
  BotController* spawner = Controller(0, 5, 30, 25);
  std::vector<Bot*> placed;
  // The first distance equals the destroy radius of 25 and the others exceed it, so placed[1] to
  // placed[3] are the strays and placed[0] has to remain.
  for (float distance : {25.f, 30.f, 31.f, 32.f}) {
    engine::GameObject* obj = pool->Acquire(kPebble, {distance, 0, 0}, engine::math::Identity());
    placed.push_back(obj->GetComponent<Bot>());
    spawner->spawnedObjects.emplace_back(placed.back());
  }
  player->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);  // stays exactly at the origin
  player->transform()->SetPosition({0, 0, 0});
  for (int period = 1; period <= 3; ++period) {
    Seconds(1);
    // Four bots shrink to 3, 2 and 1 over the three periods. The index equals the period because
    // placed[0] is not a stray, and the inner loop proves that later strays are still waiting
    // their turn.
    EXPECT_EQ(spawner->SpawnedCount(), 4u - static_cast<size_t>(period));
    EXPECT_FALSE(placed[static_cast<size_t>(period)]->gameObject()->activeSelf()) << "period " << period;
    for (int later = period + 1; later <= 3; ++later)
      EXPECT_TRUE(placed[static_cast<size_t>(later)]->gameObject()->activeSelf());
  }
  Seconds(3);
  EXPECT_TRUE(placed[0]->gameObject()->activeSelf()) << "exactly at the radius is not beyond it";
  EXPECT_TRUE(spawner->Contains(placed[0]));
}

TEST_F(SpawnerTest, the_candidate_mate_cap_follows_the_character_list) {
  auto* mates =
      engine::GameObject::Create("Mates")->AddComponentWith<LevelDependentSpawner>([](LevelDependentSpawner& s) {
        s.spawnTime = 1e6f;
        s.consortName = "Consort";
      });
  Frames(1);
  // Precondition for the values below: without a consort in the character list, one candidate mate
  // is allowed.
  ASSERT_TRUE(data->skillData->HasNoCosort());
  EXPECT_EQ(mates->maxObjectCount, 1);
  EXPECT_EQ(mates->botNames, std::vector<std::string>{"Consort"});
  auto& characters = *data->skillData->characters;
  characters.Add(std::make_unique<Skills::SkillData::CharacterSkills>("Mate", Skills::SkillData::CharType::Consort,
                                                                      Skills::SkillData::Gender::Female));
  // No frame is stepped between the change to the list and this check, so the spawner has to react
  // to the change itself and not on its next turn.
  EXPECT_EQ(mates->maxObjectCount, 0);
  EXPECT_TRUE(mates->botNames.empty());
  characters.Remove(characters.items().back());
  EXPECT_EQ(mates->maxObjectCount, 1) << "at once";
  // The cap is 1 at this point, and the consort added next would bring it to 0 if the inactive
  // spawner still followed the list.
  mates->gameObject()->SetActive(false);
  characters.Add(std::make_unique<Skills::SkillData::CharacterSkills>("Mate", Skills::SkillData::CharType::Consort,
                                                                      Skills::SkillData::Gender::Female));
  EXPECT_EQ(mates->maxObjectCount, 1) << "a disabled spawner no longer listens";
}

TEST_F(SpawnerTest, a_placed_mate_goes_back_for_distance_and_a_baby_never_does) {
  auto* family =
      engine::GameObject::Create("Family")->AddComponentWith<LevelDependentSpawner>([](LevelDependentSpawner& s) {
        s.spawnTime = 1;
        s.spawnDestroyRadius = 10;
      });
  engine::GameObject* mate = family->Spawn({40, 0, 0}, kPebble);
  // A baby gets its spawner set like a mate but is left out of spawnedObjects. Returning strays
  // works from that list, so the baby stays although it is farther away than the mate and both are
  // far beyond the radius of 10.
  engine::GameObject* baby = family->SpawnBaby({41, 0, 0}, kPebble);
  EXPECT_EQ(mate->GetComponent<Bot>()->spawner, family);
  EXPECT_EQ(baby->GetComponent<Bot>()->spawner, family);
  EXPECT_TRUE(family->Contains(mate->GetComponent<Bot>()));
  EXPECT_FALSE(family->Contains(baby->GetComponent<Bot>()));
  Seconds(3.1f);
  EXPECT_FALSE(mate->activeSelf());
  EXPECT_TRUE(baby->activeSelf());

  engine::GameObject* taken = family->Spawn({40, 0, 0}, kPebble);
  // Takes the mate off the list, so the next two periods pass without returning it, at the same
  // distance that sent the first mate back.
  family->RemoveFromSpawner(taken->GetComponent<Bot>());
  Seconds(2);
  EXPECT_TRUE(taken->activeSelf()) << "the player's mate is no longer the spawner's";
}

TEST_F(SpawnerTest, a_missing_template_is_reported_once_and_spawns_nothing) {
  engine::Log::Capture log;
  BotController* spawner = Controller(2, 5, 30, 100);
  // Replacing the name here is early enough because the first spawn is tried one full period after
  // the start.
  spawner->botNames = {"Nothing"};
  Seconds(3.1f);
  EXPECT_EQ(spawner->SpawnedCount(), 0u);
  // Three periods have passed, so the spawner has met the missing name repeatedly, yet the log may
  // hold a single report.
  EXPECT_EQ(log.Count("no template named \"Nothing\""), 1u);
}

TEST(SpawnerTimeDestroyerTest, destroys_its_object_after_the_time_and_drops_the_wait_when_destroyed_first) {
  engine::Engine engine;
  // Created inactive so that destroyTime is already 2 when the component starts; the handle then
  // tells whether the object is alive at 1.9 and at 2.1 seconds.
  engine::GameObject* timed = engine::GameObject::Create("Timed", false);
  timed->AddComponent<TimeDestroyer>()->destroyTime = 2;
  timed->SetActive(true);
  engine::Ref<engine::GameObject> handle(timed);
  engine.StepSeconds(1.9f, 1.f / 60.f);
  EXPECT_TRUE(handle);
  engine.StepSeconds(0.2f, 1.f / 60.f);
  EXPECT_FALSE(handle);

  engine::GameObject* early = engine::GameObject::Create("Early");
  early->AddComponent<TimeDestroyer>()->destroyTime = 1;
  // Destroyed before its second is up. The steps that follow run past that time, and a wait that
  // outlived its object would touch a destroyed component there.
  engine::Destroy(early);
  engine.StepSeconds(1.5f, 1.f / 60.f);  // nothing left to wait for
}

}  // namespace
}  // namespace Quorvane::Game::test
