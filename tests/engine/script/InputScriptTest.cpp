/*
 * Runs input scripts against an engine one frame at a time. Text is parsed into a script, a runner
 * carries out its lines whenever Advance is called, and the test steps the engine once after each
 * Advance that returns true. Results are read from Input, from the hooks passed to the runner, or
 * from its errors list, where failures at run time gather; malformed text is thrown out earlier,
 * by Parse. The last test sets Input directly to check how script and device values combine.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/StateDump.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/script/InputScript.h"

using namespace engine;

namespace {

TEST(InputScriptTest, bad_lines_are_rejected_with_their_line_number) {
  // Covered are unknown commands, missing or surplus arguments, numbers out of range and fractions
  // where a whole count is needed. A lift takes no point, so touch up with coordinates is refused
  // too.
  const char* bad[] = {"fly away",
                       "hold Vertical fast",
                       "hold Vertical 2",
                       "wait",
                       "wait -1",
                       "frames 1.5",
                       "dump now",
                       "press",
                       "screenshot",
                       "type",
                       "waitfor hud.shown",
                       "waitfor hud.shown yes 5",
                       "waitfor hud.shown true 0",
                       "touch",
                       "touch tap 0 10 10",
                       "touch down 10 10 10",
                       "touch down 1.5 10 10",
                       "touch down 0 10",
                       "touch down 0 -1 10",
                       "touch up 0 10 10"};
  for (const char* line : bad) {
    std::string text = std::string("# comment\n") + line + "\n";
    try {
      InputScript::Parse(text);
      ADD_FAILURE() << "accepted: " << line;
    } catch (const InputScript::ParseError& e) {
      EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
    }
  }
}

TEST(InputScriptTest, runner_holds_axes_presses_for_one_frame_waits_game_seconds_and_dumps) {
  Engine engine;
  int dumps = 0;
  std::vector<std::string> clicked;
  // A click hook answers with a reason for failure; here it refuses each click, to see that the
  // script carries on afterwards.
  InputScriptRunner runner(
      InputScript::Parse("hold Vertical 1\npress Jump\nframes 1\nrelease Vertical\nwait 0.5\nclick Canvas/Play\n"
                         "dump\n"),
      {.click =
           [&](const std::string& path) {
             clicked.push_back(path);
             return std::string("covered");
           },
       .dump = [&] { ++dumps; },
       .screenshot = nullptr,
       .type = nullptr,
       .state = nullptr});
  // One Advance carries out both hold and press and stops at frames 1, so a single step shows them
  // together.
  ASSERT_TRUE(runner.Advance());
  engine.Step();
  EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1.f);
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  int frames = 0;
  // The step above isn't counted in frames. The wait of 0.5 s takes 30 steps, which makes a step
  // 1/60 s.
  while (runner.Advance()) {
    engine.Step();
    ++frames;
    if (frames == 1) EXPECT_FALSE(Input::GetButton("Jump"));
  }
  EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.f);
  EXPECT_GE(Time::time(), 0.5f);
  EXPECT_EQ(frames, 31);  // 30 frames of waiting, one for the click
  EXPECT_EQ(clicked, (std::vector<std::string>{"Canvas/Play"}));
  EXPECT_EQ(dumps, 1);
  // The refused click is noted as an error, yet the dump after it was still made.
  ASSERT_EQ(runner.errors().size(), 1u);
  EXPECT_NE(runner.errors()[0].find("covered"), std::string::npos);
}

TEST(InputScriptTest, touches_reach_the_hook_with_their_finger_and_point_and_a_lift_where_the_finger_last_was) {
  Engine engine;
  std::vector<std::string> seen;
  InputScriptRunner::Hooks hooks;
  hooks.touch = [&](const std::string& phase, int finger, float x, float y) {
    seen.push_back(phase + " " + std::to_string(finger) + " " + std::to_string(static_cast<int>(x)) + "," +
                   std::to_string(static_cast<int>(y)));
  };
  // Finger 1 never moves, so its lift reports 1100,500 where it went down; finger 0 lifts at
  // 150,550, the point of its last move.
  InputScriptRunner runner(
      InputScript::Parse("touch down 0 100 600\ntouch down 1 1100 500\nframes 1\ntouch move 0 150 550\n"
                         "touch up 1\ntouch up 0\n"),
      hooks);
  while (runner.Advance()) engine.Step();
  EXPECT_EQ(seen, (std::vector<std::string>{"down 0 100,600", "down 1 1100,500", "move 0 150,550", "up 1 1100,500",
                                            "up 0 150,550"}));
  EXPECT_TRUE(runner.errors().empty());
}

}  // namespace

namespace {

TEST(InputScriptTest, screenshots_and_typing_take_the_rest_of_the_line_and_a_failed_screenshot_is_an_error) {
  engine::Engine engine;
  std::vector<std::string> files;
  // Blanks inside a file name stay, while those at its end and a trailing # remark are cut off.
  engine::InputScriptRunner runner(
      engine::InputScript::Parse("screenshot shots/01 start.png  \nframes 1\nscreenshot /nowhere/x.png # why\n"),
      {.click = nullptr,
       .dump = nullptr,
       .screenshot =
           [&](const std::string& file) {
             files.push_back(file);
             // An empty answer means success; other text becomes the error, along with the
             // script's line number.
             return file.starts_with("/nowhere") ? std::string("cannot write") : std::string();
           },
       .type = nullptr,
       .state = nullptr});
  while (runner.Advance()) engine.Step();
  EXPECT_EQ(files, (std::vector<std::string>{"shots/01 start.png", "/nowhere/x.png"}));
  std::string typed;
  engine::InputScriptRunner typist(engine::InputScript::Parse("type Old Grey  \ntype  Fox\n"),
                                   {.click = nullptr,
                                    .dump = nullptr,
                                    .screenshot = nullptr,
                                    .type =
                                        [&](const std::string& text) {
                                          typed += text + "|";
                                          return std::string();
                                        },
                                    .state = nullptr});
  while (typist.Advance()) engine.Step();
  EXPECT_EQ(typed, "Old Grey|Fox|");
  ASSERT_EQ(runner.errors().size(), 1u);
  EXPECT_NE(runner.errors()[0].find("line 3"), std::string::npos);
  EXPECT_NE(runner.errors()[0].find("cannot write"), std::string::npos);

  // A run without a window has nothing to take a picture of: that is said, not passed over.
  engine::InputScriptRunner windowless(engine::InputScript::Parse("screenshot a.png\n"), {});
  while (windowless.Advance()) engine.Step();
  EXPECT_EQ(windowless.errors().size(), 1u);
}

TEST(InputScriptTest,
     waitfor_holds_the_script_until_the_state_shows_the_value_and_gives_up_on_a_state_that_never_does) {
  engine::Engine engine;
  int frame = 0;
  // The callback reads frame by reference: shown turns true at frame 5 and the second row becomes
  // b at frame 8.
  engine::StateDump::Register("window", [&] {
    return nlohmann::json{{"shown", frame >= 5}, {"rows", {{{"name", "a"}}, {{"name", frame >= 8 ? "b" : "a"}}}}};
  });
  std::vector<int> dumpedAt;
  // A path starts with the registered name and goes down by key or by index from 0, so
  // window.rows.1.name is the second row. The last number limits the wait.
  engine::InputScriptRunner runner(
      engine::InputScript::Parse("waitfor window.shown true 30\ndump\nwaitfor window.rows.1.name \"b\" 30\ndump\n"
                                 "waitfor window.shown true 30\ndump\nwaitfor window.missing 1 0.05\ndump\n"),
      {.click = nullptr,
       .dump = [&] { dumpedAt.push_back(frame); },
       .screenshot = nullptr,
       .type = nullptr,
       .state = nullptr});
  while (runner.Advance() && frame < 100000) {
    engine.Step();
    ++frame;
  }
  // The callback holds a reference to the local frame, so it must be gone before the test returns.
  engine::StateDump::Unregister("window");
  // A state already reached goes straight on; the last wait gives up and ends the run before its dump.
  EXPECT_EQ(dumpedAt, (std::vector<int>{5, 8, 8}));
  ASSERT_EQ(runner.errors().size(), 1u);
  EXPECT_NE(runner.errors()[0].find("line 7"), std::string::npos) << runner.errors()[0];
}

TEST(InputScriptTest, a_game_time_wait_gives_up_with_an_error_when_time_stands_still) {
  engine::Engine engine;
  engine::Time::SetTimeScale(0);
  engine::InputScriptRunner runner(engine::InputScript::Parse("wait 1\ndump\n"), {});
  int frames = 0;
  while (runner.Advance() && frames < 100000) {
    engine.Step();
    ++frames;
  }
  // Ending below the cap shows that the runner itself gave up, though game time never moved.
  EXPECT_LT(frames, 100000);
  ASSERT_EQ(runner.errors().size(), 1u);
  EXPECT_NE(runner.errors()[0].find("game time stood still"), std::string::npos);
}

TEST(InputSourcesTest, a_device_that_writes_zero_does_not_cancel_what_a_script_holds) {
  engine::Engine engine;
  engine::Input::SetAxis("Vertical", 1);                                       // script
  engine::Input::SetAxis("Vertical", 0, engine::Input::Source::Device);        // idle keyboard
  engine::Input::SetAxis("Horizontal", 0.3f);                                  // script
  engine::Input::SetAxis("Horizontal", -0.8f, engine::Input::Source::Device);  // stronger key press
  engine::Input::SetButton("Jump", false, engine::Input::Source::Device);
  engine::Input::SetButton("Jump", true);
  engine.Step();
  // For an axis the value of larger magnitude wins, whatever its sign: -0.8 beats 0.3, and 1 beats
  // 0. A button counts as held while one source holds it.
  EXPECT_EQ(engine::Input::GetAxisRaw("Vertical"), 1.f);
  EXPECT_EQ(engine::Input::GetAxisRaw("Horizontal"), -0.8f);
  EXPECT_TRUE(engine::Input::GetButton("Jump"));
  engine::Input::SetButton("Jump", false);
  engine.Step();
  EXPECT_TRUE(engine::Input::GetButtonUp("Jump"));
}

}  // namespace
