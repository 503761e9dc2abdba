/*
 * Checks the world's content from the files up to a populated scene. The first tests load the
 * shipped data and then damaged copies of it, expecting errors that point to the faulty key. The
 * template tests register the shipped species, acquire animals from the pool and inspect their
 * bot, carcass and health bar. The last one populates a scene, lets it run and counts what the
 * spawners keep alive.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "data/ContentFile.h"
#include "engine/core/Templates.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/world/WorldFixture.h"
#include "world/AnimalBot.h"
#include "world/AnimalBotCoward.h"
#include "world/AnimalBotCowardQuest.h"
#include "world/AnimalBotPeasful.h"
#include "world/AnimalBotPeasfulQuest.h"
#include "world/AnimalBotQuest.h"
#include "world/Destructible.h"
#include "world/EatableBot.h"
#include "world/HealthBar.h"
#include "world/ItemController.h"
#include "world/LevelDependentSpawner.h"
#include "world/WorldPopulation.h"

namespace Quorvane::Game::test {
namespace {

TEST(WorldDataTest, the_shipped_world_has_six_species_across_three_temperaments) {
  WorldData world = WorldData::Load(WorldData::DefaultFolder());
  ASSERT_GE(world.species.size(), 6u);
  std::set<Temperament> temperaments;
  std::set<Art::Species> looks;
  for (const SpeciesData& s : world.species) {
    temperaments.insert(s.temperament);
    // Looks are gathered in a set, so two species sharing one would make it smaller than the
    // species list and fail the comparison below.
    looks.insert(s.look);
    EXPECT_FALSE(s.soundOnGetHit.empty()) << s.name;
    EXPECT_FALSE(s.soundOnDie.empty()) << s.name;
    EXPECT_GT(s.health, 0) << s.name;
    EXPECT_GT(s.speed, 0) << s.name;
  }
  EXPECT_EQ(temperaments.size(), 3u);
  EXPECT_EQ(looks.size(), world.species.size()) << "each species looks like itself";
  ASSERT_EQ(world.botControllers.size(), 2u);
  EXPECT_EQ(world.botControllers[0].allowToSpawnMask, 1 << world.Layer("ground"));
  EXPECT_EQ(world.levelDependentSpawner.names, std::vector<std::string>{"Consort"});
  // A spawner name is later looked up as a template, so it has to be a species or one of the three
  // food templates; a misspelt name in the layout shows up here.
  for (const SpawnerData& s : world.botControllers)
    for (const std::string& name : s.names)
      EXPECT_TRUE(world.FindSpecies(name) || name == WorldTemplates::kBerries || name == WorldTemplates::kMushroom ||
                  name == WorldTemplates::kApple)
          << name;
}

// One damaged input: the file to overwrite, its new content, and a fragment that the error text
// must contain besides the file name.
struct BrokenCase {
  const char* file;
  const char* text;
  const char* message;
};

class WorldDataErrorTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(WorldDataErrorTest, bad_content_names_the_file_and_the_key) {
  engine::test::TempFolder folder;
  const std::filesystem::path shipped = WorldData::DefaultFolder();
  // Both files are copied first, so the one that is overwritten is the sole difference from the
  // shipped content and the error can be traced to it.
  for (const char* name : {"animals.json", "layout.json"})
    std::filesystem::copy_file(shipped / name, folder.Path() / name);
  const BrokenCase& c = GetParam();
  // Opening the stream empties the copied file, and the temporary closes at the end of this
  // statement, so the text is on disk before Load reads it.
  std::ofstream(folder.Path() / c.file) << c.text;
  try {
    WorldData::Load(folder.Path());
    // Reached when Load accepts the damaged content. An exception of another type is not caught
    // below and fails the test as well.
    FAIL() << "loaded " << c.file;
  } catch (const Data::ContentError& e) {
    std::string what = e.what();
    EXPECT_NE(what.find(c.file), std::string::npos) << what;
    EXPECT_NE(what.find(c.message), std::string::npos) << what;
  }
}

// The cases cover a missing key, a value outside the accepted words, text that is not JSON, and a
// layer name absent from the file's own layer table. The messages are partial on purpose: "must
// be" matches whatever list of accepted words follows it. The index in a path such as species[0]
// counts from zero.
INSTANTIATE_TEST_SUITE_P(
    World, WorldDataErrorTest,
    ::testing::Values(BrokenCase{"animals.json", R"({"species": [{"name": "Wolf"}]})",
                                 "'species[0].temperament' is missing"},
                      BrokenCase{"animals.json", R"({"species": [{"name": "Wolf", "temperament": "grumpy"}]})",
                                 "'species[0].temperament' must be"},
                      BrokenCase{"animals.json", "{ not json", "not valid JSON"},
                      BrokenCase{"layout.json",
                                 R"({"layers": {"ground": 0}, "botControllers": [{"name": "A", "maxObjectCount": 1,
                      "spawnTime": 1, "spawnMinRadius": 1, "spawnMaxRadius": 2, "spawnDestroyRadius": 3,
                      "botNames": ["Wolf"], "raycastLayers": ["lava"], "allowToSpawnLayers": []}]})",
                                 "'botControllers[0].raycastLayers' names an unknown layer \"lava\""}));

class WorldTemplateTest : public WorldFixture {
 protected:
  // Separate from the fixture's own world, which holds little more than layer numbers; tests that
  // need real species must register this one.
  WorldData shipped = WorldData::Load(WorldData::DefaultFolder());
};

TEST_F(WorldTemplateTest, every_species_template_carries_the_bot_of_its_temperament_and_a_matching_carcass) {
  RegisterWorldTemplates(shipped);
  for (const SpeciesData& s : shipped.species) {
    for (bool quest : {false, true}) {
      std::string name = s.name + (quest ? "Quest" : "");
      engine::GameObject* animal = pool->Acquire(name, {5, 0, 5}, engine::math::Identity());
      EXPECT_EQ(animal->name(), name);
      auto* bot = animal->GetComponent<AnimalBotBase>();
      ASSERT_NE(bot, nullptr) << name;
      EXPECT_FLOAT_EQ(bot->health, s.health);
      EXPECT_EQ(bot->xp, s.xp);
      auto* carcass = animal->GetComponentInChildren<EatableBot>(true);
      ASSERT_NE(carcass, nullptr) << name;
      // The carcass has one field per temperament for the animal it belongs to, so the check has
      // to look at the field that matches. Comparing the cast with quest works both ways: the
      // quest variant must have the quest class, and the plain one must not.
      switch (s.temperament) {
        case Temperament::Aggressive:
          EXPECT_EQ(carcass->anBot, bot);
          EXPECT_EQ(dynamic_cast<AnimalBotQuest*>(bot) != nullptr, quest) << name;
          break;
        case Temperament::Coward:
          EXPECT_EQ(carcass->cowBot, bot);
          EXPECT_EQ(dynamic_cast<AnimalBotCowardQuest*>(bot) != nullptr, quest) << name;
          break;
        case Temperament::Peaceful:
          EXPECT_EQ(carcass->peBot, bot);
          EXPECT_EQ(dynamic_cast<AnimalBotPeasfulQuest*>(bot) != nullptr, quest) << name;
          break;
      }
      EXPECT_NE(animal->GetComponentInChildren<engine::SkinnedMeshRenderer>(true), nullptr) << name << " has its model";
    }
  }
}

TEST_F(WorldTemplateTest, an_animal_carries_a_health_bar_that_follows_its_health) {
  RegisterWorldTemplates(shipped);
  const SpeciesData& s = shipped.species.front();
  engine::GameObject* animal = pool->Acquire(s.name, {5, 0, 5}, engine::math::Identity());
  Frames(1);
  auto* bar = animal->GetComponentInChildren<HealthBar>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->animal, animal->GetComponent<AnimalBotBase>());
  // A quarter of the health is taken, so the bar must shrink to three quarters: with a health of
  // 40, a hit of 10 leaves 30, and 30 / 40 = 0.75.
  animal->GetComponent<AnimalBotBase>()->GetHit(nullptr, s.health / 4);
  EXPECT_FLOAT_EQ(bar->pivotTransform->localScale().x, 0.75f);
}

TEST_F(WorldTemplateTest, populating_the_world_keeps_it_lively_around_the_player_within_the_caps) {
  FoodController* sceneFood = hub->foodController;
  // Cleared so that a controller found here afterwards must have been set by PopulateWorld; the
  // old pointer is kept to show that it is a different one.
  hub->foodController = nullptr;
  PopulateWorld(*engine.ActiveScene(), shipped);
  ASSERT_NE(hub->foodController, nullptr);
  EXPECT_NE(hub->foodController, sceneFood) << "the world brings its own food controller and buttons";
  auto spawners = engine::GameObject::FindObjectsOfType<BotController>();
  Seconds(40);
  size_t animals = 0, pieces = 0;
  for (BotController* s : spawners) {
    // The fixture's own spawner is in the search result too, but it stays idle and is no part of
    // the shipped world.
    if (s == bots) continue;
    EXPECT_LE(static_cast<int>(s->SpawnedCount()), s->maxObjectCount) << s->gameObject()->name();
    for (const auto& bot : s->spawnedObjects) {
      // Spawners share one list type for animals and food, so the cast sorts them: what is not an
      // animal counts as a piece of food.
      if (dynamic_cast<AnimalBotBase*>(bot.Get()))
        ++animals;
      else
        ++pieces;
    }
  }
  EXPECT_GE(animals, 10u);
  EXPECT_GE(pieces, 5u);
  auto* items = engine::GameObject::FindObjectOfType<ItemController>();
  ASSERT_NE(items, nullptr);
  EXPECT_GE(items->spawnedObjects.size(), 5u);
  EXPECT_LE(items->spawnedObjects.size(), 10u);
  auto props = engine::GameObject::FindObjectsOfType<Destructible>();
  // One destructible object per prop in the layout, so a prop that could not be built, or was
  // built twice, changes the count.
  EXPECT_EQ(props.size(), shipped.props.size());
  for (Destructible* prop : props) EXPECT_NEAR(prop->transform()->position().y, 0, 1e-3f) << "on the ground";
  EXPECT_NE(engine::GameObject::FindObjectOfType<LevelDependentSpawner>(), nullptr);
}

}  // namespace
}  // namespace Quorvane::Game::test
