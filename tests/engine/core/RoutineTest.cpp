#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

struct Waiter : Component {
  int stage = 0;
  Routine GameWait(float s) {
    co_await WaitSeconds(s);
    stage = 1;
  }
  Routine RealWait(float s) {
    co_await WaitSecondsRealtime(s);
    stage = 2;
  }
  Routine Inner() {
    co_await NextFrame();
    stage = 10;
  }
  Routine Outer() {
    co_await Inner();
    stage = 11;
  }
  Routine Until(bool* flag) {
    co_await WaitUntil([flag] { return *flag; });
    stage = 3;
  }
  Routine EndFrame(std::vector<int>* order) {
    co_await EndOfFrame();
    order->push_back(2);
  }
  void LateUpdate() override { order.push_back(1); }
  std::vector<int> order;
};

class RoutineTest : public ::testing::Test {
 protected:
  Engine engine;
  Waiter* w = GameObject::Create("W")->AddComponent<Waiter>();
};

TEST_F(RoutineTest, game_seconds_wait_stops_at_time_scale_zero_while_real_time_wait_runs) {
  Time::SetTimeScale(0);
  w->StartCoroutine(w->GameWait(1));
  engine.StepSeconds(3);
  EXPECT_EQ(w->stage, 0);
  w->StartCoroutine(w->RealWait(1));
  engine.StepSeconds(1.1f);
  EXPECT_EQ(w->stage, 2);
  Time::SetTimeScale(1);
  engine.StepSeconds(1.1f);
  EXPECT_EQ(w->stage, 1);
}

TEST_F(RoutineTest, game_wait_resumes_on_first_frame_past_its_duration) {
  w->StartCoroutine(w->GameWait(0.5f));
  engine.StepFrames(29);  // 0.483 s
  EXPECT_EQ(w->stage, 0);
  engine.StepFrames(1);
  EXPECT_EQ(w->stage, 1);
}

TEST_F(RoutineTest, awaiting_a_routine_waits_for_it_and_stop_by_handle_works) {
  w->StartCoroutine(w->Outer());
  engine.Step();
  EXPECT_EQ(w->stage, 10);
  engine.Step();
  EXPECT_EQ(w->stage, 11);

  bool flag = false;
  w->stage = 0;
  RoutineId id = w->StartCoroutine(w->Until(&flag));
  engine.StepFrames(2);
  w->StopCoroutine(id);
  flag = true;
  engine.StepFrames(2);
  EXPECT_EQ(w->stage, 0);
}

TEST_F(RoutineTest, end_of_frame_runs_after_late_update_in_the_same_frame) {
  engine.Step();
  w->order.clear();
  w->StartCoroutine(w->EndFrame(&w->order));
  engine.Step();
  EXPECT_EQ(w->order, (std::vector<int>{1, 2}));
}

TEST_F(RoutineTest, starting_on_an_inactive_object_is_refused) {
  w->gameObject()->SetActive(false);
  EXPECT_EQ(w->StartCoroutine(w->GameWait(1)), 0u);
}

}  // namespace
