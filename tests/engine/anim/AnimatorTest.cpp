/*
 * Drives an animator through a small state machine, one simulated frame at a time, and checks
 * which state it is in, how far its time has advanced and what its parameters read. A test sets
 * parameters, steps the engine and then reads the state, because transitions are taken while
 * frames run and not at the moment of the write. The fixture holds a live engine and one animator
 * with the shared controller; the last test goes without a controller.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

using Param = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

// Idle <-> Walk on "Speed"; any state -> Jump (tag "Jump") on the "Jump" trigger, back to Idle at the
// clip's end; Eat (tag "Action") while "Action" equals 2.
AnimatorController AnimalController() {
  AnimatorController c;
  c.AddParameter("Speed", Param::Float).AddParameter("Jump", Param::Trigger).AddParameter("Action", Param::Int);
  c.AddParameter("Dead", Param::Bool);
  // The fade lasts 0.1 s, five frames of 0.02 s. Both comparisons are strict, so a Speed of
  // exactly 0.1 keeps whichever state is current.
  c.AddState("Idle").AddTransition("Walk").When("Speed", Mode::Greater, 0.1f).Over(0.1f);
  c.AddState("Walk").AddTransition("Idle").When("Speed", Mode::Less, 0.1f);
  // The exit time counts clip lengths, so 1 means the end of the 0.5 s clip.
  c.AddState("Jump", 0.5f, "Jump", false).AddTransition("Idle").AfterExitTime(1);
  c.AddState("Eat", 1, "Action").AddTransition("Idle").When("Action", Mode::NotEqual, 2);
  c.AddAnyStateTransition("Jump").When("Jump");
  c.AddAnyStateTransition("Eat").When("Action", Mode::Equals, 2);
  return c;
}

// The engine member is built before the constructor body runs, so it is already live when the
// object is created.
struct AnimatorFixture : ::testing::Test {
  Engine engine;
  Animator* animator = nullptr;
  AnimatorFixture() {
    animator = GameObject::Create("fox")->AddComponent<Animator>();
    animator->SetController(AnimalController());
  }
  void Frames(int n) { engine.StepFrames(n, 0.02f); }
  std::string State() const { return animator->GetCurrentAnimatorStateInfo().name; }
};

TEST_F(AnimatorFixture, float_conditions_cross_fade_between_states) {
  EXPECT_EQ(State(), "Idle");
  animator->SetFloat("Speed", 2);
  Frames(1);
  EXPECT_TRUE(animator->IsInTransition());
  EXPECT_EQ(animator->GetNextAnimatorStateInfo().name, "Walk");
  // One frame started the fade and five more cover its 0.1 s. The way back has no fade, so a
  // single frame is enough there.
  Frames(5);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_EQ(State(), "Walk");
  animator->SetFloat(Animator::StringToHash("Speed"), 0);
  Frames(1);
  EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorFixture, trigger_stays_set_until_a_transition_uses_it_and_tags_are_readable) {
  animator->SetTrigger("Jump");
  EXPECT_TRUE(animator->GetBool("Jump"));
  Frames(1);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsTag("Jump"));
  EXPECT_FALSE(animator->GetBool("Jump")) << "the transition consumed the trigger";
  Frames(10);
  EXPECT_EQ(State(), "Jump") << "not yet at the end of the 0.5 s clip, and no self-transition";
  // With the 11 frames before, this makes 27 frames or 0.54 s, just past the clip's 0.5 s.
  Frames(16);
  EXPECT_EQ(State(), "Idle");
  EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo().IsTag("Jump"));

  animator->SetTrigger("Jump");
  // Reset before a frame has run, so no transition gets to see the trigger.
  animator->ResetTrigger("Jump");
  Frames(2);
  EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorFixture, integer_condition_enters_and_leaves_the_action_state) {
  animator->SetInteger("Action", 2);
  Frames(1);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsTag("Action"));
  Frames(3);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsTag("Action")) << "no re-entry into itself";
  // The entering frame adds no time and the next three add 0.02 s each. Entering the state again
  // while Action is still 2 would have restarted this at zero.
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().time, 0.06f, 1e-4f);
  animator->SetInteger("Action", 0);
  Frames(1);
  EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorFixture, unknown_or_mistyped_parameters_are_ignored_and_reported_once) {
  Log::Capture log;
  animator->SetFloat("Nope", 1);
  animator->SetFloat("Nope", 2);
  animator->SetFloat("Dead", 1);
  EXPECT_EQ(animator->GetFloat("Nope"), 0.f);
  // Two writes and a read use the missing name, yet it is reported once.
  EXPECT_EQ(log.Count("does not exist"), 1u);
  EXPECT_EQ(log.Count("is of another type"), 1u);
  animator->SetTrigger("Dead");  // a bool takes a trigger write, as triggers are bools
  EXPECT_TRUE(animator->GetBool("Dead"));
}

TEST_F(AnimatorFixture, speed_and_update_mode_decide_how_time_advances) {
  animator->SetSpeed(2);
  Frames(5);
  // Five frames of 0.02 s at double speed make 0.2 s. Unscaled time later adds the same again,
  // although the time scale is still 0.
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().time, 0.2f, 1e-4f);
  Time::SetTimeScale(0);
  Frames(5);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().time, 0.2f, 1e-4f) << "normal animators pause with the game";
  animator->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
  Frames(5);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().time, 0.4f, 1e-4f);
  // The scale is set through a static call and not on the fixture, so it is put back to normal.
  Time::SetTimeScale(1);
}

// Set to advance every fourth frame, the animator's states change only on its turns, by the time gathered
// since: it is never ahead of one advanced every frame, never more than three frames behind, and back to
// every frame it catches up at once.
TEST_F(AnimatorFixture, an_animator_advanced_every_fourth_frame_keeps_time_over_its_turns) {
  Animator* every = GameObject::Create("hare")->AddComponent<Animator>();
  every->SetController(AnimalController());
  animator->SetUpdateEvery(4);
  animator->SetSpeed(1), every->SetSpeed(1);
  int turns = 0;
  float last = 0;
  for (int frame = 0; frame < 40; ++frame) {
    Frames(1);
    const float held = animator->GetCurrentAnimatorStateInfo().time, full = every->GetCurrentAnimatorStateInfo().time;
    // A change in the held time marks a turn: 40 frames at one turn in four give 10.
    if (held != last) ++turns, last = held;
    EXPECT_LE(held, full + 1e-5f) << frame;
    // Three frames of 0.02 s allow a lag of 0.06 s, plus a little for rounding.
    EXPECT_GE(held, full - 3 * 0.02f - 1e-5f) << frame;
  }
  EXPECT_EQ(turns, 10);
  animator->SetUpdateEvery(1);
  Frames(1);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().time, every->GetCurrentAnimatorStateInfo().time, 1e-5f);
}

TEST(AnimatorWithoutController, reads_as_empty) {
  Engine engine;
  auto* animator = GameObject::Create("rock")->AddComponent<Animator>();
  // With no controller there is no parameter to set, so this write must have no effect, and
  // stepping frames must still work.
  animator->SetTrigger("Jump");
  engine.StepFrames(2, 0.02f);
  EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo().IsTag(""));
  EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo().IsName(""));
  EXPECT_FALSE(animator->GetBool("Jump"));
}

}  // namespace
}  // namespace engine
