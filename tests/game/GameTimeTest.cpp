#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/GameTime.h"
#include "shared/GameTimeController.h"

using namespace Quorvane::Game;

namespace {

TEST(GameTimeTest, seconds_and_minute_second_forms_normalise_and_print) {
  struct Case {
    GameTime t;
    int min, sec;
    const char* text;
  } cases[] = {
      {GameTime(59.9f), 0, 59, "0:59"},  {GameTime(60.f), 1, 0, "1:00"},  {GameTime(125.f), 2, 5, "2:05"},
      {GameTime(0, 130), 2, 10, "2:10"}, {GameTime(0, 0), 0, 0, "0:00"},  {GameTime(12, 30), 12, 30, "12:30"},
      {GameTime(1, 5), 1, 5, "1:05"},    {GameTime(-0.5f), 0, 0, "0:00"},
  };
  for (auto& c : cases) {
    EXPECT_EQ(c.t.Minutes(), c.min) << c.text;
    EXPECT_EQ(c.t.Seconds(), c.sec) << c.text;
    EXPECT_EQ(c.t.ToString(), c.text);
  }
}

TEST(GameTimeTest, time_runs_again_only_when_the_last_window_that_stopped_it_lets_go) {
  engine::Engine engine;
  engine::Log::Capture log;
  engine::GameObject::Create("Time")->AddComponent<GameTimeController>();
  engine.Step();
  EXPECT_TRUE(log.Contains("call resume"));
  const int windowOne = 0, windowTwo = 0;
  GameTimeController::Pause(&windowOne);
  GameTimeController::Pause(&windowTwo);
  GameTimeController::Pause(&windowTwo);  // shown twice, still one window
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
  GameTimeController::Resume(&windowOne);
  EXPECT_EQ(engine::Time::timeScale(), 0.f) << "window two still holds it";
  GameTimeController::Resume(&windowOne);  // closing again changes nothing
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
  GameTimeController::Resume(&windowTwo);
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_EQ(log.Count("call pause"), 3u);

  // A new game scene starts running whatever the last one left open.
  GameTimeController::Pause(&windowOne);
  engine::GameObject::Create("NextScene")->AddComponent<GameTimeController>();
  engine.Step();
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_FALSE(GameTimeController::Held());

  // A window of the new scene that stops and restarts time before its first frame is not kept frozen by
  // a hold the last scene left.
  GameTimeController::Pause(&windowOne);
  engine::GameObject::Create("ThirdScene")->AddComponent<GameTimeController>();
  GameTimeController::Pause(&windowTwo);
  GameTimeController::Resume(&windowTwo);
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

}  // namespace
