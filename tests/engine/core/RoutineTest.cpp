/*
 * Checks when routines started on a component resume: after game or real seconds, on the next
 * frame, on a condition, at the end of the frame, or after an inner routine. Each routine leaves a
 * mark behind its wait, and the tests step an Engine and read the marks between steps.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

struct Waiter : Component {
  // Each routine that sets it writes its own number, so a test can tell which one got past its
  // wait last.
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
  // Keeps the pointer across frames, so the flag must live until the routine has ended or been
  // stopped.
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
  // Members are initialised in the order of their declaration, so the engine exists before this
  // object is created.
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
  // The first wait is still pending after about 4.1 s at scale zero and only now gets its one
  // second of game time.
  engine.StepSeconds(1.1f);
  EXPECT_EQ(w->stage, 1);
}

TEST_F(RoutineTest, game_wait_resumes_on_first_frame_past_its_duration) {
  w->StartCoroutine(w->GameWait(0.5f));
  engine.StepFrames(29);  // 0.483 s
  EXPECT_EQ(w->stage, 0);
  // The thirtieth frame reaches 30 / 60 = 0.5 s, and the wait ends on it, not one frame later.
  engine.StepFrames(1);
  EXPECT_EQ(w->stage, 1);
}

// Sixty waits of 0.05 s in a row at 60 frames a second: each resumes after exactly three frames, on game
// and on real time, also late in a session where a float clock would have lost the frame's fraction.
struct RepeatedWaiter : Component {
  std::vector<std::int64_t> resumedAt;
  Routine Waits(bool real) {
    for (int i = 0; i < 60; ++i) {
      if (real)
        co_await WaitSecondsRealtime(0.05);
      else
        co_await WaitSeconds(0.05);
      resumedAt.push_back(Time::frameCount());
    }
  }
};

TEST(RoutineTiming, a_short_wait_repeated_resumes_on_the_first_frame_reaching_its_end) {
  // The last start is frame 10811, a little over three minutes in at 60 frames a second.
  for (int startFrame : {1, 37, 60 * 60 * 3 + 11}) {
    for (bool real : {false, true}) {
      Engine fresh;
      fresh.StepFrames(startFrame);
      auto* r = GameObject::Create("R")->AddComponent<RepeatedWaiter>();
      fresh.Step();
      const std::int64_t from = Time::frameCount();
      r->StartCoroutine(r->Waits(real));
      // One frame more than the 60 * 3 = 180 needed, so a wait that is one frame late shows up in
      // the check of each wait below rather than as a short list.
      fresh.StepFrames(60 * 3 + 1);
      ASSERT_EQ(r->resumedAt.size(), 60u) << "start frame " << startFrame << (real ? " real" : " game");
      for (size_t i = 0; i < r->resumedAt.size(); ++i)
        EXPECT_EQ(r->resumedAt[i] - from, static_cast<std::int64_t>(3 * (i + 1)))
            << "wait " << i << " from frame " << startFrame << (real ? " real" : " game");
    }
  }
}

TEST(RoutineTiming, an_object_destroyed_while_game_time_stands_still_goes_in_that_frame) {
  // Game times whose float value lies above the true time: a float due time would never come while the
  // clock stands there.
  for (int frames : {7, 37, 601, 60 * 60 * 2 + 3}) {
    Engine fresh;
    fresh.StepFrames(frames);
    Time::SetTimeScale(0);
    GameObject* doomed = GameObject::Create("Doomed");
    // Taken beforehand, because doomed must not be read after it has been destroyed.
    const auto id = doomed->InstanceId();
    fresh.Step();
    Destroy(doomed);
    fresh.Step();
    EXPECT_FALSE(Object::IsAlive(id)) << "after " << frames << " frames";
    Time::SetTimeScale(1);
  }
}

TEST_F(RoutineTest, awaiting_a_routine_waits_for_it_and_stop_by_handle_works) {
  w->StartCoroutine(w->Outer());
  // The first step finishes Inner; Outer goes on only in the next one.
  engine.Step();
  EXPECT_EQ(w->stage, 10);
  engine.Step();
  EXPECT_EQ(w->stage, 11);

  bool flag = false;
  w->stage = 0;
  RoutineId id = w->StartCoroutine(w->Until(&flag));
  engine.StepFrames(2);
  w->StopCoroutine(id);
  // The condition now holds, so only the stop can keep stage at 0.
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
