/*
 * Checks when the on-screen touch controls show and what a finger on them does, by running the
 * real game scene. A test loads the scene through the fixture in a given mode, sends device notes
 * and pointer events, steps the engine, then reads the state dump and the "Vertical" axis. Input,
 * the scene registry, the data folder and the preferences are static state that outlives a test,
 * so the fixture's destructor puts them back. Tests that want a touch screen declare it before
 * Load, since they expect the controls from the scene's first frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/StateDump.h"
#include "engine/input/Input.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/controls/TouchControlsSetting.h"
#include "game/scenes/GameScene.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/ReturningPlayer.h"

namespace Quorvane::Game::Controls {
namespace {

using engine::Input;
using Mode = TouchControlsSetting::Mode;
constexpr int kFinger = 3;

// The game scene for a returning player with the touch-controls setting given.
struct TouchControlsFixture : ::testing::Test {
  // Declared before the engine, so the engine is destroyed first and the folder still exists while
  // it shuts down.
  engine::test::TempFolder folder;
  engine::Engine engine;

  // The order counts: the data folder is pointed at the temporary one before the preferences are
  // reset, and the mode is set after that, so it does not land in preferences left from an earlier
  // test. The three frames at the end let the scene start before a test looks at it.
  void Load(Mode mode, bool newPlayer = false) {
    engine::Canvas::SetScreenSize({1280, 720});
    engine::DataFolder::SetPath(folder.Path());
    engine::Preferences::ResetShared();
    TouchControlsSetting::Set(mode);
    engine::Localization::Shared().Load(engine::Localization::DefaultFolder(), "en");
    engine::SceneManager::ClearRegistry();
    std::vector<engine::SceneStep> steps{BuildGameScene};
    // The returning-player step goes ahead of BuildGameScene, so the save is prepared by the time
    // the scene is built. A new player gets BuildGameScene alone.
    if (!newPlayer) steps.insert(steps.begin(), Quorvane::test::AsReturningPlayer());
    engine::SceneManager::Register("game", steps);
    engine::SceneManager::LoadScene("game");
    engine.StepFrames(3);
  }
  ~TouchControlsFixture() override {
    Input::Reset();
    Input::SetTouchScreenPresent(false);
    engine::SceneManager::ClearRegistry();
    engine::DataFolder::SetPath({});
    engine::Preferences::ResetShared();
  }
  // Collects a new dump on each call, so a value read after a step is current. A missing
  // "touchControls" entry throws and fails the test.
  static nlohmann::json Controls() { return engine::StateDump::Collect().at("touchControls"); }
  static bool Shown() { return Controls().at("shown").get<bool>(); }
  // A finger as the window delivers one: the device first, then the pointer.
  void Finger(engine::Vector2 at) {
    Input::NoteDeviceUsed(Input::Device::Touch);
    engine::EventSystem::PointerDown(at, kFinger);
    // A drag of 60 upwards, so a finger put down at (200, 150) ends at (200, 210). It stays down;
    // the tests release it at that end point themselves.
    engine::EventSystem::PointerMove(at + engine::Vector2(0, 60), kFinger);
    engine.StepFrames(1);
  }
};

TEST_F(TouchControlsFixture,
       automatic_they_wait_for_a_touch_whose_first_finger_already_works_the_stick_and_a_key_hides_them) {
  Load(Mode::Auto);
  EXPECT_FALSE(Shown()) << "no touch screen, no touch yet";
  Finger({200, 150});
  EXPECT_TRUE(Shown());
  EXPECT_GT(Controls()["stick"]["value"][1].get<float>(), 0.5f) << "the finger that showed them pushes the stick";
  EXPECT_GT(Input::GetAxisRaw("Vertical"), 0.5f);

  Input::NoteDeviceUsed(Input::Device::KeyboardMouse);
  engine.StepFrames(1);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.f) << "hidden while held: the stick lets go";
  // The finger is lifted while the controls are hidden, so the next touch is a new press and not
  // the old one carried on.
  engine::EventSystem::PointerUp({200, 210}, kFinger);
  Input::NoteDeviceUsed(Input::Device::Gamepad);
  Finger({200, 150});
  EXPECT_TRUE(Shown()) << "back at the next touch";
}

TEST_F(TouchControlsFixture,
       a_second_finger_landing_by_the_stick_leaves_it_to_the_first_and_a_hidden_stick_frees_its_finger) {
  Load(Mode::Auto);
  Finger({200, 150});  // pushes the stick up
  Input::NoteDeviceUsed(Input::Device::Touch);
  engine::EventSystem::PointerDown({350, 200}, kFinger + 1);
  // The second finger pulls down by 80 while the first holds up. Had it taken the stick over, the
  // axis would turn negative and the check below would fail.
  engine::EventSystem::PointerMove({350, 120}, kFinger + 1);
  engine.StepFrames(1);
  EXPECT_GT(Input::GetAxisRaw("Vertical"), 0.5f) << "still the first finger's stick";
  engine::EventSystem::PointerUp({350, 120}, kFinger + 1);
  engine::EventSystem::PointerUp({200, 210}, kFinger);
  engine.StepFrames(1);
  EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.f);

  Finger({200, 150});
  Input::NoteDeviceUsed(Input::Device::KeyboardMouse);  // hidden with the finger still down
  engine.StepFrames(1);
  engine::EventSystem::PointerUp({200, 210}, kFinger);
  Input::NoteDeviceUsed(Input::Device::Touch);
  // A different pointer id from the one that held the stick when it was hidden. If the stick still
  // belonged to the old id, this finger could not move it.
  engine::EventSystem::PointerDown({200, 150}, kFinger + 2);
  engine::EventSystem::PointerMove({200, 210}, kFinger + 2);
  engine.StepFrames(1);
  EXPECT_GT(Input::GetAxisRaw("Vertical"), 0.5f) << "another finger gets the stick";
}

TEST_F(TouchControlsFixture, automatic_on_a_touch_screen_they_show_from_the_start) {
  Input::SetTouchScreenPresent(true);
  Load(Mode::Auto);
  EXPECT_TRUE(Shown());
}

TEST_F(TouchControlsFixture, chosen_on_they_show_from_the_start_and_chosen_off_never) {
  Load(Mode::On);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Controls()["mode"], "On");
  // Changed on the running scene, with one frame and no reload before the check.
  TouchControlsSetting::Set(Mode::Off);
  engine.StepFrames(1);
  EXPECT_FALSE(Shown()) << "the setting takes effect at once";
  Finger({200, 150});
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.f) << "off: a finger on the left does not move the animal";
}

// A new player on a phone: the walk-through pulses the on-screen control each step asks for, the stick's
// ring while moving (the walk-through's own stick picture draws nothing, so nothing lies over the ring),
// then the attack button, and lets each go when its step is over.
TEST_F(TouchControlsFixture, the_walk_through_pulses_the_on_screen_control_each_step_asks_for) {
  Input::SetTouchScreenPresent(true);
  // As a new player, so the first-launch window is there to click through and the walk-through
  // runs afterwards.
  Load(Mode::Auto, true);
  for (const char* path : {"GameCanvas/FirstLaunchWindow/Panel/Female", "GameCanvas/FirstLaunchWindow/Panel/StartGame"})
    ASSERT_TRUE(engine::EventSystem::Click(path)) << path;
  Input::NoteDeviceUsed(Input::Device::Touch);
  // The step on screen: its message shown (-1 before the walk-through's first message, or between steps).
  auto step = [] {
    const nlohmann::json tutorial = engine::StateDump::Collect().at("tutorial");
    engine::GameObject* message = engine::EventSystem::FindByPath("GameCanvas/MessageWindow");
    const bool shown = tutorial.at("running").get<bool>() && message && message->activeInHierarchy();
    return shown ? tutorial.at("step").get<int>() : -1;
  };
  auto scale = [](const char* control) {
    engine::GameObject* o =
        engine::EventSystem::FindByPath(std::string("GameCanvas/TouchControls/Controls/") + control);
    // A control that is not found reads as 0, which fails both the "above 1.02" and the "exactly
    // 1" checks, so a wrong path cannot pass unnoticed.
    return o ? o->transform()->localScale().x : 0.f;
  };
  // Waits for the first message, 600 frames at the most; the assertion after it tells a timeout
  // from an arrival.
  for (int i = 0; i < 600 && step() != 0; ++i) engine.StepFrames(1);
  ASSERT_EQ(step(), 0);
  engine.StepSeconds(0.3f);
  EXPECT_GT(scale("StickArea/StickRing"), 1.02f) << "moving: the stick's ring pulses";
  EXPECT_EQ(scale("AttackButton"), 1.f);
  for (engine::Image* picture :
       engine::EventSystem::FindByPath("GameCanvas/TutorialStick")->GetComponentsInChildren<engine::Image>(true))
    EXPECT_FALSE(picture->enabled()) << "the walk-through's stick picture would lie beside a second stick";

  engine.StepSeconds(1.5f);
  ASSERT_TRUE(engine::EventSystem::Click("GameCanvas/MessageWindow/Panel/CloseButton"));
  engine.StepSeconds(0.5f);  // the message window gone
  engine::EventSystem::PointerDown({200, 150}, kFinger);
  // Swings the finger between x = 120 and x = 280 around its start at 200, two frames a side and
  // 120 frames in all, so the stick stays pushed long enough to complete the moving step.
  for (int i = 0; i < 60; ++i) {
    engine::EventSystem::PointerMove({200 + (i % 2 ? 80.f : -80.f), 150}, kFinger);
    engine.StepFrames(2);
  }
  engine::EventSystem::PointerUp({200, 150}, kFinger);
  for (int i = 0; i < 600 && step() != 1; ++i) engine.StepFrames(1);
  ASSERT_EQ(step(), 1) << "the stick moved the walk-through on";
  engine.StepSeconds(0.3f);
  EXPECT_GT(scale("AttackButton"), 1.02f) << "attack: the attack button pulses";
  // Compared exactly: a finished pulse has to put the scale back to 1, not leave it wherever the
  // animation stopped.
  EXPECT_EQ(scale("StickArea/StickRing"), 1.f) << "the ring's step is over";
  EXPECT_EQ(scale("JumpButton"), 1.f);
}

}  // namespace
}  // namespace Quorvane::Game::Controls
