/*
 * Registers three small scenes and checks how they are loaded, held back, activated, replaced and
 * unloaded. The tests ask for a load, step the engine and then look for the scene's objects; an
 * unknown scene is refused in the request itself. The registry is reached through static calls, so
 * the fixture empties it before and after each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

struct Marker : Component {
  // Static, so it can be read while the object is held back and Find does not return it. It
  // outlives the test and has to be reset in SetUp.
  static inline int awake = 0;
  void Awake() override { ++awake; }
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneManager::ClearRegistry();
    Marker::awake = 0;
    SceneManager::Register("start", [](Scene&) { GameObject::Create("StartThing"); });
    // Three build steps, so an asynchronous load takes three frames before it can activate.
    SceneManager::Register("world", std::vector<SceneStep>{
                                        [](Scene&) { GameObject::Create("Ground")->AddComponent<Marker>(); },
                                        [](Scene&) { GameObject::Create("Trees"); },
                                        [](Scene&) { GameObject::Create("Sky"); },
                                    });
    SceneManager::Register("home", [](Scene&) { GameObject::Create("House"); });
  }
  void TearDown() override { SceneManager::ClearRegistry(); }
  Engine engine;
};

TEST_F(SceneTest, async_load_reports_progress_holds_at_point_nine_and_activates_when_allowed) {
  auto op = SceneManager::LoadSceneAsync("world");
  op->SetAllowSceneActivation(false);
  std::vector<float> progress;
  for (int i = 0; i < 5; ++i) {
    engine.Step();
    progress.push_back(op->progress());
  }
  // Building fills the progress up to 0.9: one step of three gives 0.9 / 3 = 0.3, and all three
  // give 0.9. The two further frames show that it stays there while activation is not allowed.
  EXPECT_FLOAT_EQ(progress[0], 0.3f);
  EXPECT_FLOAT_EQ(progress[2], 0.9f);
  EXPECT_FLOAT_EQ(progress[4], 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(Marker::awake, 0);  // built but asleep
  EXPECT_EQ(GameObject::Find("Ground"), nullptr);
  op->SetAllowSceneActivation(true);
  engine.Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.f);
  EXPECT_EQ(Marker::awake, 1);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "world");
}

TEST_F(SceneTest, single_load_replaces_scenes_but_keeps_persistent_objects) {
  SceneManager::LoadScene("start");
  engine.Step();
  GameObject* keeper = GameObject::Create("Keeper");
  DontDestroyOnLoad(keeper);
  // Scenes are numbered from 0 in the order of registration, so 1 is "world".
  SceneManager::LoadScene(1);
  engine.Step();
  EXPECT_EQ(GameObject::Find("StartThing"), nullptr);
  // Comparing pointers shows that the same object survived, not that one of the same name was made
  // again.
  EXPECT_EQ(GameObject::Find("Keeper"), keeper);
  EXPECT_NE(GameObject::Find("Sky"), nullptr);
}

TEST_F(SceneTest, additive_load_and_unload_leave_the_other_scene_alone) {
  SceneManager::LoadScene("world");
  engine.Step();
  auto load = SceneManager::LoadSceneAsync("home", LoadSceneMode::Additive);
  // "home" has a single build step, so two frames leave room for building and activation.
  engine.StepFrames(2);
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  EXPECT_NE(GameObject::Find("House"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "world");
  auto unload = SceneManager::UnloadSceneAsync("home");
  engine.Step();
  EXPECT_TRUE(unload->isDone());
  EXPECT_EQ(GameObject::Find("House"), nullptr);
  EXPECT_NE(GameObject::Find("Ground"), nullptr);
  EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(SceneTest, unknown_scene_is_a_clear_error) {
  EXPECT_THROW(SceneManager::LoadScene("nowhere"), std::out_of_range);
  // Only the indices 0 to 2 are registered.
  EXPECT_THROW(SceneManager::LoadScene(42), std::out_of_range);
}

}  // namespace
