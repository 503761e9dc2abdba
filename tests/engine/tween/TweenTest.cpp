/*
 * Plays tweens by running an engine in small fixed steps and compares the animated values with
 * what the elapsed time should give. A tween is started through Tweens, shaped by chained setters
 * and then advanced by the engine's steps, with no further call from the test. The cases cover
 * paused time, delays, loops, chaining from a completion callback, early kills and destroyed
 * targets; the last one checks the easing curves alone, without an engine.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"

using namespace engine;

namespace {

constexpr float kFrame = 0.05f;

// Members are built in the order they are declared, so the engine exists before the panel is
// created.
class TweenFixture : public ::testing::Test {
 protected:
  Engine engine;
  GameObject* go = GameObject::Create("Panel");
  Transform* t = go->transform();
  void Run(float seconds) { engine.StepSeconds(seconds, kFrame); }
};

TEST_F(TweenFixture, a_real_time_tween_plays_while_the_game_is_paused_and_a_game_time_one_waits) {
  GameObject* other = GameObject::Create("Window");
  t->SetLocalScale(Vector3(0));
  other->transform()->SetLocalScale(Vector3(0));
  bool realDone = false;
  Tweens::Scale(t, 1, 0.5f).SetUpdate(true).OnComplete([&] { realDone = true; });
  Tweens::Scale(other->transform(), 1, 0.5f);
  // With the scale at 0 game time stands still; only the tween marked with SetUpdate(true) gets
  // on.
  Time::SetTimeScale(0);
  Run(1);
  EXPECT_TRUE(realDone);
  EXPECT_EQ(t->localScale(), Vector3(1));
  EXPECT_EQ(other->transform()->localScale(), Vector3(0));

  Time::SetTimeScale(1);
  Run(0.25f);
  // Half of the duration is played, but the default ease is left open, so only the bounds are
  // checked.
  float half = other->transform()->localScale().x;
  EXPECT_GT(half, 0.f);
  EXPECT_LT(half, 1.f);
  Run(0.5f);
  EXPECT_EQ(other->transform()->localScale(), Vector3(1));
}

TEST_F(TweenFixture, a_delayed_tween_starts_from_the_value_it_finds_when_the_delay_ends) {
  int completions = 0;
  Tweens::Scale(t, 1, 0.8f).SetDelay(1.2f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  t->SetLocalScale(Vector3(3));  // set after the tween was made, as the win screen does
  // Still 0.1 s before the delay ends, so the tween hasn't touched the scale.
  Run(1.1f);
  EXPECT_EQ(t->localScale(), Vector3(3));
  Run(0.5f);  // 0.4 s into the tween: halfway from 3 to 1
  EXPECT_NEAR(t->localScale().x, 2.f, 1e-3f);
  Run(1);
  EXPECT_EQ(t->localScale(), Vector3(1));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// A negative loops repeats without end; at may lie past the last loop, where the value stays at
// its end.
struct LoopCase {
  LoopType type;
  int loops;
  float at;        // seconds into a 1 s linear tween from 0 to 1
  float expected;  // value then
};

class TweenLoops : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, loops_restart_or_go_back_and_forth) {
  float value = -1;
  Tween tween = Tweens::To(0, 1, 1, [&](float v) { value = v; })
                    .SetLoops(GetParam().loops, GetParam().type)
                    .SetEase(Ease::Linear);
  Run(GetParam().at);
  EXPECT_NEAR(value, GetParam().expected, 1e-3f);
  EXPECT_EQ(tween.IsActive(), GetParam().loops < 0 || GetParam().at < GetParam().loops);
}

// Restart jumps back to 0 after each pass, Yoyo runs each second pass backwards: 1.25 s is a
// quarter into the second pass, giving 0.25 or 0.75. Two Yoyo passes end at 0, three at 1.
INSTANTIATE_TEST_SUITE_P(
    TweenLoopCases, TweenLoops,
    ::testing::Values(LoopCase{LoopType::Restart, 3, 1.25f, 0.25f}, LoopCase{LoopType::Restart, 3, 3.5f, 1.f},
                      LoopCase{LoopType::Yoyo, 3, 1.25f, 0.75f}, LoopCase{LoopType::Yoyo, 3, 2.25f, 0.25f},
                      LoopCase{LoopType::Yoyo, 3, 3.5f, 1.f}, LoopCase{LoopType::Yoyo, 2, 2.5f, 0.f},
                      LoopCase{LoopType::Restart, -1, 10.25f, 0.25f}));

TEST_F(TweenFixture, on_complete_can_chain_a_colour_flash_back_to_the_start_colour) {
  Canvas* canvas = UiFactory::CreateCanvas();
  Image* label = UiFactory::CreateImage("Coins", canvas->transform(), Vector2(0), {100, 30}, {1, 1, 1, 1});
  Color start = label->color();
  Color green{0, 1, 0, 1};
  bool back = false;
  Tweens::Color(label, green, 0.3f).OnComplete([&] {
    Tweens::Color(label, start, 0.3f).OnComplete([&] { back = true; });
  });
  Run(0.35f);
  EXPECT_EQ(label->color(), green);
  Run(0.4f);
  EXPECT_TRUE(back);
  EXPECT_EQ(label->color(), start);
}

TEST_F(TweenFixture, kill_stops_where_it_is_and_kill_with_complete_jumps_to_the_end) {
  int completions = 0;
  Tween a = Tweens::LocalMove(t, {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  Run(0.5f);
  // Killing halfway leaves x at 5 of 10 and does not call OnComplete.
  a.Kill();
  Run(1);
  EXPECT_NEAR(t->localPosition().x, 5.f, 1e-3f);
  EXPECT_EQ(completions, 0);

  Tweens::ScaleX(t, 2, 1).SetLoops(-1).OnComplete([&] { ++completions; });
  Tweens::ScaleY(t, 3, 1).OnComplete([&] { ++completions; });
  EXPECT_TRUE(Tweens::IsTweening(t));
  // An endless tween has an end to jump to as well: the end of a pass, here x scale 2. The return
  // value is the number of tweens killed.
  EXPECT_EQ(Tweens::Kill(t, true), 2);
  EXPECT_EQ(t->localScale(), Vector3(2, 3, 1));
  EXPECT_EQ(completions, 2);
  EXPECT_FALSE(Tweens::IsTweening(t));
  a.SetDelay(1).SetLoops(2);  // a spent handle ignores its setters
}

TEST_F(TweenFixture, a_tween_of_a_destroyed_object_is_dropped_without_completing) {
  bool completed = false;
  int updates = 0;
  Tweens::Scale(t, 2, 1).OnComplete([&] { completed = true; }).OnUpdate([&] { ++updates; });
  Run(0.2f);
  int before = updates;
  Destroy(go);
  Run(2);
  EXPECT_FALSE(completed);
  EXPECT_LE(updates, before + 1);  // at most the frame the destruction was asked in
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(TweenEase, every_curve_starts_at_0_and_ends_at_1_and_back_overshoots) {
  for (Ease e : {Ease::Linear, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InQuad, Ease::OutQuad,
                 Ease::InOutQuad, Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InBack, Ease::OutBack,
                 Ease::InOutBack, Ease::OutElastic, Ease::OutBounce}) {
    EXPECT_NEAR(EaseValue(e, 0), 0.f, 1e-5f) << static_cast<int>(e);
    EXPECT_NEAR(EaseValue(e, 1), 1.f, 1e-5f) << static_cast<int>(e);
  }
  // OutQuad is 1 - (1 - t)^2, so 0.5 gives 1 - 0.25 = 0.75.
  EXPECT_NEAR(EaseValue(Ease::OutQuad, 0.5f), 0.75f, 1e-6f);
  EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.f);
  EXPECT_GT(EaseValue(Ease::OutElastic, 0.1f), 1.f);
}

}  // namespace
