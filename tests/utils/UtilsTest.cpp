/*
 * Checks four small utilities: an enum cycler, a list that raises events, a cooldown timer and a
 * scene singleton. The first two are plain objects, while the timer and singleton tests own a
 * local Engine and step its frames to reach their results. Scene registrations are shared state,
 * so the singleton test clears them before and after its run.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "utils/EnumGenerator.h"
#include "utils/ObservableList.h"
#include "utils/Singleton.h"
#include "utils/Timer.h"

using namespace engine;
using namespace Quorvane::Utils;

namespace {

enum class Three { A, B, C };
}  // namespace

// Stands outside the unnamed namespace because a specialization must be declared in a scope that
// encloses the primary template. The order given here is the order of cycling.
template <>
struct Quorvane::Utils::EnumValues<Three> {
  static std::vector<Three> Get() { return {Three::A, Three::B, Three::C}; }
};

namespace {

struct Hub : Singleton<Hub> {
  int awakened = 0;
  void Awake() override {
    Singleton<Hub>::Awake();
    // Awake also runs on a rejected copy, which must not count.
    if (!IsDuplicate()) ++awakened;
  }
};

TEST(UtilsEnumGenerator, cycles_through_declared_values_and_enumerates_all) {
  EnumGenerator<Three> gen;
  std::vector<Three> got;
  for (int i = 0; i < 5; ++i) got.push_back(gen.GetNext());
  EXPECT_EQ(got, (std::vector<Three>{Three::A, Three::B, Three::C, Three::A, Three::B}));
  EXPECT_EQ(std::vector<Three>(gen.begin(), gen.end()).size(), 3u);
}

TEST(UtilsObservableList, remove_of_absent_item_still_raises_removed_and_add_works_unsubscribed) {
  ObservableList<int> list;
  list.Add(1);  // nobody listening: must not fail
  int added = 0, removed = 0;
  list.Added.Add([&] { ++added; });
  list.Removed.Add([&] { ++removed; });
  list.Add(2);
  list.Add(2);
  EXPECT_FALSE(list.Remove(7));
  EXPECT_TRUE(list.Remove(2));
  EXPECT_EQ(added, 2);
  // Both Remove calls raise the event, the failed one for 7 included; only the return value tells
  // them apart.
  EXPECT_EQ(removed, 2);
  // Remove(2) takes out one of two equal items, so {1, 2, 2} becomes {1, 2}.
  EXPECT_EQ(list.items(), (std::vector<int>{1, 2}));
}

TEST(UtilsTimer, becomes_ready_after_cooldown_of_scaled_time_and_reset_clears_it) {
  Engine engine;
  auto* timer = GameObject::Create("T")->AddComponent<Timer>();
  timer->SetCooldown(2);
  const float dt = 1.f / 64;  // exact in binary, so 128 frames are exactly 2 s
  // 127 frames make 1.984375 s, just short of the cooldown; one more reaches 2 s.
  engine.StepFrames(127, dt);
  EXPECT_FALSE(timer->Ready());
  engine.Step(dt);
  EXPECT_TRUE(timer->Ready());
  timer->Reset();
  EXPECT_FALSE(timer->Ready());
  Time::SetTimeScale(0);
  engine.StepSeconds(5);
  EXPECT_FALSE(timer->Ready());
}

TEST(UtilsSingleton, loading_a_scene_twice_keeps_the_first_instance_and_destroys_the_copy_that_frame) {
  Engine engine;
  SceneManager::ClearRegistry();
  SceneManager::Register("menu", [](Scene&) { GameObject::Create("GameData")->AddComponent<Hub>(); });
  SceneManager::LoadScene("menu");
  engine.Step();
  Hub* first = Hub::Instance();
  ASSERT_NE(first, nullptr);
  SceneManager::LoadScene("menu");
  engine.Step();
  EXPECT_EQ(Hub::Instance(), first);
  EXPECT_EQ(first->awakened, 1);
  int copies = 0;
  for (GameObject* o : GameObject::AllActive()) copies += o->name() == "GameData";
  EXPECT_EQ(copies, 1);
  SceneManager::ClearRegistry();
}

}  // namespace
