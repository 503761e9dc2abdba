/*
 * Runs navigation on small flat grounds: agents walk round an obstacle, points are looked up on
 * the mesh, and repeated bakes show whether the mesh came from the cache. One fixture builds
 * ground, rock and pond directly, and most of its tests query or walk without asking for a bake.
 * The other registers scenes, so that loading them has to produce the mesh.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshModifierVolume.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"

namespace engine {
namespace {

// A 40 x 40 terrain at the origin with a 4 x 4 rock in its middle and a pond (not walkable) in one corner.
struct NavSceneFixture : ::testing::Test {
  Engine engine;
  // One folder per process: test cases run in parallel processes (and several builds at once).
  std::filesystem::path cache =
      std::filesystem::temp_directory_path() / ("quorvane-navcache-test-" + std::to_string(::getpid()));

  NavSceneFixture() {
    // Process ids get reused, so a folder left by an earlier run could hold a mesh and turn the
    // expected first Baked into Cache.
    std::filesystem::remove_all(cache);
    NavigationSystem::Current()->SetCacheFolder(cache);
    GameObject::Create("ground")->AddComponent<TerrainCollider>()->SetHeightField(HeightField::Flat(40, 40, 21));
    GameObject* rock = GameObject::Create("rock");
    // With a height of 2 the centre lies at y = 1, so the rock stands on the ground and covers 18
    // to 22 in x and z.
    rock->transform()->SetPosition({20, 1, 20});
    rock->AddComponent<BoxCollider>()->SetSize({4, 2, 4});
    GameObject* pond = GameObject::Create("pond");
    pond->transform()->SetPosition({35, 0, 35});
    pond->AddComponent<NavMeshModifierVolume>()->size = {10, 4, 10};
  }
  ~NavSceneFixture() override { std::filesystem::remove_all(cache); }

  NavMeshAgent* Agent(Vector3 at) {
    GameObject* o = GameObject::Create("walker");
    o->transform()->SetPosition(at);
    return o->AddComponent<NavMeshAgent>();
  }
};

TEST_F(NavSceneFixture, agent_reaches_destination_on_baked_mesh_and_remaining_distance_falls_to_zero) {
  NavMeshAgent* agent = Agent({20, 0, 5});
  ASSERT_TRUE(agent->SetDestination({20, 0, 32}));
  EXPECT_TRUE(agent->isOnNavMesh());
  // The destination is accepted at once, but the path itself is there only after the engine has
  // stepped.
  EXPECT_TRUE(agent->pathPending());
  engine.StepSeconds(0.1f, 0.02f);
  EXPECT_TRUE(agent->hasPath());
  // The straight line is 32 - 5 = 27 long and runs through the rock, so a path round it must be
  // longer, even after the first 0.1 s of walking.
  EXPECT_GT(agent->remainingDistance(), 27.f) << "around the rock";
  EXPECT_GT(agent->velocity().z, 0.f);
  engine.StepSeconds(12, 0.02f);
  EXPECT_LT(agent->remainingDistance(), 0.05f);
  Vector3 at = agent->transform()->position();
  EXPECT_NEAR(at.x, 20, 0.1f);
  EXPECT_NEAR(at.z, 32, 0.1f);
  EXPECT_GT(agent->transform()->forward().z, 0.9f) << "turned toward where it walked";
}

TEST_F(NavSceneFixture, sample_position_honours_range_and_the_not_walkable_volume) {
  // The point lies 2 above the ground, so a range of 3 reaches the mesh and a range of 1 does not.
  EXPECT_TRUE(NavMesh::SamplePosition({10, 2, 10}, 3, NavMesh::AllAreas).Found());
  EXPECT_EQ(NavMesh::SamplePosition({10, 2, 10}, 1, NavMesh::AllAreas).status, NavQueryStatus::NotFound);
  auto nearPond = NavMesh::SamplePosition({35, 0, 35}, 10, NavMesh::AllAreas);
  ASSERT_TRUE(nearPond.Found());
  // The pond is 10 wide, so its edge is at least 5 from its centre; 4.9 leaves a little tolerance.
  EXPECT_GT(glm::distance(nearPond.position, Vector3(35, 0, 35)), 4.9f) << "the pond itself is off the mesh";
}

TEST_F(NavSceneFixture, second_bake_of_the_same_scene_comes_from_the_cache) {
  auto& nav = *NavigationSystem::Current();
  // The cache folder starts empty, so the first bake has to work the mesh out, and the second
  // finds the stored result.
  EXPECT_EQ(nav.BakeLoadedScenes(), NavMeshCache::Source::Baked);
  EXPECT_EQ(nav.BakeLoadedScenes(), NavMeshCache::Source::Cache);
  GameObject::Find("rock")->transform()->SetPosition({10, 1, 10});
  EXPECT_EQ(nav.BakeLoadedScenes(), NavMeshCache::Source::Baked) << "a moved obstacle is a new input";
}

TEST_F(NavSceneFixture, disabled_agent_is_off_the_mesh_and_finds_it_again_when_enabled) {
  NavMeshAgent* agent = Agent({5, 0, 5});
  EXPECT_TRUE(agent->SetDestination({5, 0, 15}));
  agent->SetEnabled(false);
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->SetDestination({5, 0, 15}));
  // Infinite rather than 0, so code that takes a small remaining distance for arrival is not
  // misled by an agent off the mesh.
  EXPECT_TRUE(std::isinf(agent->remainingDistance()));
  agent->SetEnabled(true);
  EXPECT_TRUE(agent->isOnNavMesh());
  // Enabling puts the agent back on the mesh but does not bring back the earlier destination; it
  // has to be set again.
  EXPECT_FALSE(agent->hasPath());
}

// The ground and its agent appear only when a scene is loaded, and the tests never ask for a bake,
// so the mesh has to come from the load.
class NavSceneLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneManager::ClearRegistry();
    SceneManager::Register("nav-meadow", [](Scene&) {
      GameObject::Create("ground")->AddComponent<TerrainCollider>()->SetHeightField(HeightField::Flat(30, 30, 16));
      GameObject* walker = GameObject::Create("walker");
      walker->transform()->SetPosition({5, 0, 5});
      walker->AddComponent<NavMeshAgent>();
    });
    SceneManager::Register("nav-void", [](Scene&) { GameObject::Create("nothing"); });
    NavigationSystem::Current()->SetCacheFolder({});
  }
  void TearDown() override { SceneManager::ClearRegistry(); }
  Engine engine;
};

TEST_F(NavSceneLoad, loading_a_scene_bakes_its_ground_and_places_its_agents) {
  SceneManager::LoadScene("nav-meadow");
  // A single step must cover the load, the bake and the placing of the agent, which is built
  // together with its ground.
  engine.Step(0.02f);
  auto* agent = GameObject::Find("walker")->GetComponent<NavMeshAgent>();
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_TRUE(agent->SetDestination({25, 0, 25}));

  SceneManager::LoadScene("nav-void");
  engine.Step(0.02f);
  // NoNavMesh tells a missing mesh apart from NotFound, which means that a mesh exists but lies
  // out of range.
  EXPECT_EQ(NavMesh::SamplePosition({5, 0, 5}, 10, NavMesh::AllAreas).status, NavQueryStatus::NoNavMesh)
      << "a scene without ground has no mesh, not the last scene's";
}

}  // namespace
}  // namespace engine
