/*
 * Checks the open world in a dressed game scene: the player's start, the shape of the ground and
 * the lake, where the trees stand, and whether the places the game sets can be walked to. Two
 * sources of height are compared throughout: the terrain function OpenWorld::GroundHeight and what
 * stands or is probed in the scene. PlacesToReach gathers targets from the live scene, the world's
 * layout and the quest templates, and the last test sends one walker to each of them over
 * simulated time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/LevelData.h"
#include "engine/animal/Animal.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Preferences.h"
#include "game/GameState.h"
#include "game/Player.h"
#include "game/openworld/OpenWorld.h"
#include "game/scenes/GameScene.h"
#include "game/testworld/WorldGround.h"
#include "game/visuals/WorldDressing.h"
#include "quests/QuestGiver.h"
#include "tests/support/DressedGameScene.h"
#include "world/WorldData.h"

namespace Quorvane::Game::test {
namespace {

using engine::GameObject;
using engine::Vector3;

// The dressed game scene of a returning player.
class OpenWorldTest : public Quorvane::test::DressedGameScene {
 protected:
  struct Place {
    std::string what;
    Vector3 at;
    bool placedByGame = true;  // its height was set by the game (layout entries give only x and z)
  };

  // Where the game puts things for the player to reach: the quest givers, the props and first items of the
  // world's layout, and every trigger and animal of every quest's set pieces.
  static std::vector<Place> PlacesToReach() {
    std::vector<Place> places;
    for (auto* giver : GameObject::FindObjectsOfType<Data::Levels::QuestGiver>())
      places.push_back({"giver " + giver->gameObject()->name(), giver->transform()->position()});
    const WorldData world = WorldData::Load(WorldData::DefaultFolder());
    for (const PropData& p : world.props) {
      // A layout entry has no height, so the place starts at y 0 and is not judged for floating.
      // If the scene holds an object of the same name within 0.01 of that x and z, the object's
      // real position replaces it and the height check applies.
      Place place{"prop " + p.templateName, {p.x, 0, p.z}, false};
      for (const auto& o : engine::SceneManager::GetActiveScene()->objects())
        if (o->name() == p.templateName &&
            glm::length(engine::math::Flat(o->transform()->position() - place.at)) < 0.01f)
          place = {place.what, o->transform()->position(), true};
      places.push_back(place);
    }
    // Start items keep y 0 and the false flag, so they are tested for dry ground and for being
    // reachable but not for their height.
    for (const PropData& p : world.startItems) places.push_back({"start item " + p.templateName, {p.x, 0, p.z}, false});
    const Data::Levels::LevelData& levels = *Data::GameData::Instance()->levelData;
    for (const auto& level : levels.levels)
      for (const std::string& name : level->levelTemplates) {
        // Built but never woken: only where its pieces stand is read.
        GameObject* root = engine::Templates::Instantiate(name, Vector3(0), engine::math::Identity(), nullptr, false);
        // A trigger on the root itself is left out; those on objects below it count as places.
        for (auto* c : root->GetComponentsInChildren<engine::Collider>(true))
          if (c->isTrigger() && c->gameObject() != root)
            places.push_back({name + " " + c->gameObject()->name(), c->transform()->position()});
        for (auto* a : root->GetComponentsInChildren<engine::Animal>(true))
          places.push_back({name + " " + a->gameObject()->name(), a->transform()->position()});
        // The places hold copied names and positions, so nothing in the list points into the
        // template once it is destroyed.
        engine::Destroy(root);
      }
    return places;
  }
};

TEST_F(OpenWorldTest, the_player_starts_at_the_origin_on_the_flat_dry_meadow_facing_the_first_coin) {
  Player* player = GameState::instance->player;
  ASSERT_NE(player, nullptr);
  const Vector3 start = player->transform()->position();
  EXPECT_NEAR(start.x, 0, 0.05f);
  EXPECT_NEAR(start.z, 0, 0.05f);
  EXPECT_NEAR(start.y, OpenWorld::GroundHeight(0, 0), 0.1f) << "standing on the ground";
  EXPECT_GT(start.y, OpenWorld::kWaterLevel + 1);
  // Samples x and z at -12, -8 and so on up to 12, which makes 49 points, each compared with the
  // player's own height and not with zero.
  for (float x = -12; x <= 12; x += 4)
    for (float z = -12; z <= 12; z += 4)
      EXPECT_NEAR(OpenWorld::GroundHeight(x, z), start.y, 0.6f) << "the meadow is flat at " << x << ", " << z;
  // For unit vectors a dot product above 0.99 allows a turn of about 8 degrees away from +z.
  EXPECT_GT(glm::dot(player->transform()->forward(), Vector3(0, 0, 1)), 0.99f);
}

TEST_F(OpenWorldTest, ground_height_is_the_terrain_under_rocks_and_trees_and_water_fills_only_the_lake) {
  // Far from anything, under a rock and over the lake, the probe finds the terrain itself.
  for (GameObject* rock : {GameObject::Find("Rock South"), GameObject::Find("Rock 1")}) {
    ASSERT_NE(rock, nullptr);
    const Vector3 at = rock->transform()->position();
    // A probe that stopped on top of the rock would give a height well above the terrain and miss
    // the 0.02 tolerance.
    EXPECT_NEAR(GroundHeightAt(at.x, at.z), OpenWorld::GroundHeight(at.x, at.z), 0.02f) << rock->name();
  }
  const Vector3 lake = OpenWorld::ToWorld(OpenWorld::Field().areas.lakeCenter);
  EXPECT_LT(lake.y, OpenWorld::kWaterLevel - 1) << "the lake's middle lies under water";
  EXPECT_NEAR(GroundHeightAt(lake.x, lake.z), lake.y, 0.02f) << "the water volume is no ground";
  GameObject* water = GameObject::Find("Water");
  ASSERT_NE(water, nullptr);
  auto* volume = water->GetComponent<engine::BoxCollider>();
  EXPECT_TRUE(volume->isTrigger());
  EXPECT_NEAR(water->transform()->position().y + volume->size().y / 2, OpenWorld::kWaterLevel, 1e-3f);
  // The third argument is what the probe answers when it finds nothing. A value of -7 cannot be
  // mistaken for a default of 0.
  EXPECT_NEAR(GroundHeightAt(300, 300, -7), -7, 1e-6f) << "off the world there is no ground";
}

TEST_F(OpenWorldTest, the_dressing_grows_the_forest_where_the_generator_put_it_and_no_tree_on_the_meadow_or_in_water) {
  const Art::WorldAreas& areas = OpenWorld::Field().areas;
  const Vector3 forest = OpenWorld::ToWorld(areas.forestCenter);
  int inForest = 0, elsewhere = 0;
  for (auto* trunk : GameObject::FindObjectsOfType<engine::BoxCollider>()) {
    GameObject* plant = trunk->gameObject();
    // Plants are found through their box colliders and told apart by name, so a plant without such
    // a collider is not counted.
    if (plant->name() != "Plant") continue;
    const Vector3 at = plant->transform()->position();
    EXPECT_GT(at.y, OpenWorld::kWaterLevel + 0.5f) << "a tree in the water at " << at.x << ", " << at.z;
    EXPECT_GT(glm::length(engine::math::Flat(at)), areas.meadowRadius * 0.7f) << "a tree on the meadow";
    (glm::length(engine::math::Flat(at - forest)) < areas.forestRadius * 0.6f ? inForest : elsewhere)++;
  }
  // The forest's heart is a small share of the world, yet holds a good part of its trees.
  const float heartShare = 3.14159f * std::pow(areas.forestRadius * 0.6f, 2.f) / (OpenWorld::kSize * OpenWorld::kSize);
  EXPECT_GT(inForest, 20);
  // With no trees at all the division gives NaN, which is not greater than anything, so this check
  // fails then too.
  EXPECT_GT(static_cast<float>(inForest) / static_cast<float>(inForest + elsewhere), heartShare * 4)
      << inForest << " trees in the forest's heart, " << elsewhere << " elsewhere";
}

TEST_F(OpenWorldTest, every_place_the_game_sets_lies_on_dry_ground_an_animal_walks_to_from_the_start) {
  std::vector<Place> places = PlacesToReach();
  ASSERT_GT(places.size(), 40u);
  engine.StepFrames(1);
  std::vector<engine::NavMeshAgent*> walkers;
  // Walkers are added in the order of the places, so the same index means the same pair in the
  // loops below.
  for (const Place& place : places) {
    GameObject* walker = GameObject::Create("Walker to " + place.what);
    walker->transform()->SetPosition(OpenWorld::PlayerStart());
    auto* agent = walker->AddComponent<engine::NavMeshAgent>();
    agent->SetRadius(0.4f);
    agent->SetSpeed(8);
    walkers.push_back(agent);
  }
  engine.StepFrames(1);
  // This shows just that a destination was accepted; whether the walker gets there is measured
  // after the walk.
  for (size_t i = 0; i < places.size(); ++i) EXPECT_TRUE(walkers[i]->SetDestination(places[i].at)) << places[i].what;
  Player* player = GameState::instance->player;
  // At speed 8, forty seconds allow at most 320 units of path. Health is refilled once a second,
  // so the player has to outlast one second of attacks at a time.
  for (int second = 0; second < 40; ++second) {
    player->SetHealth(player->MaxHealth());  // wild animals must not end the walk
    engine.StepSeconds(1);
  }
  // Problems are collected as text and checked at the end, so one run names each bad place with
  // its numbers.
  std::ostringstream wet, unreached, floating;
  for (size_t i = 0; i < places.size(); ++i) {
    const Vector3 at = places[i].at;
    const float ground = OpenWorld::GroundHeight(at.x, at.z);
    if (ground < OpenWorld::kWaterLevel + 0.5f) wet << places[i].what << "\n";
    if (places[i].placedByGame && std::abs(at.y - ground) > 0.3f)
      floating << places[i].what << " at height " << at.y << ", the ground at " << ground << "\n";
    // Height is ignored here. A walker at x 10, z 0 for a place at x 12, z 1 is about 2.24 away
    // and counts as arrived.
    const float left = glm::length(engine::math::Flat(walkers[i]->transform()->position() - at));
    if (left > 2.5f) unreached << places[i].what << " (" << at.x << ", " << at.z << "): " << left << " short\n";
  }
  EXPECT_TRUE(wet.str().empty()) << wet.str();
  EXPECT_TRUE(floating.str().empty()) << floating.str();
  EXPECT_TRUE(unreached.str().empty()) << unreached.str();
}

}  // namespace
}  // namespace Quorvane::Game::test
