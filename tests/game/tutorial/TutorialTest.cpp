/*
 * Runs the tutorial against scripted key presses and button clicks, from its first window to the
 * saved flag that keeps it from showing again. The fixture supplies the message window and the
 * three buttons the tutorial waits for, and each test adds the tutorial after setting the flags it
 * needs. A step opens a window, which stops game time, and the tutorial goes on when the awaited
 * input or button arrives, so the tests wait in real seconds between actions. Single steps are
 * also started and ended by hand to check what they change and put back.
 */
#include <gtest/gtest.h>

#include "data/CustomizationData.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameMessage.h"
#include "game/tutorial/ControlNames.h"
#include "game/tutorial/Tutorial.h"
#include "game/tutorial/TutorialScene.h"
#include "tests/progression/ProgressionWorld.h"

namespace Quorvane::Game::test {
namespace {

// The progression world with the scene's message window and the buttons the tutorial waits for; the
// tutorial itself is added by each test the way the game scene adds it.
class TutorialWorld : public Progression::test::ProgressionWorld {
 protected:
  TutorialWorld() {
    auto* c = canvas->transform();
    window = engine::UiFactory::CreateImage("MessageWindow", c, {0, 0}, {700, 400})->gameObject();
    auto* text = engine::UiFactory::CreateText("MessageText", window->transform(), "", {0, 40}, {600, 200});
    auto* caption = engine::UiFactory::CreateText("Caption", window->transform(), "", {0, 160}, {600, 40});
    auto* close = engine::UiFactory::CreateButton("CloseButton", window->transform(), {0, -150}, {200, 60}, "OK");
    auto* close2 = engine::UiFactory::CreateButton("CloseButton2", window->transform(), {320, 170}, {40, 40}, "X");
    window->SetActive(false);
    // The fields are filled in the callback that receives the new component, so the message has
    // its window and both buttons from the beginning.
    message = engine::GameObject::Create("GameMessage")->AddComponentWith<GameMessage>([&](GameMessage& m) {
      m.messageObject = window;
      m.messageText = text;
      m.shortDescriptionText = caption;
      m.closeButton = close;
      m.closeButton2 = close2;
    });
    familyButton = engine::UiFactory::CreateButton("FamilyButton", c, {-590, 140}, {70, 50}, "Family");
    familyClose = engine::UiFactory::CreateButton("FamilyClose", c, {500, 300}, {50, 50}, "X");
    wardrobeButton = engine::UiFactory::CreateButton("WardrobeButton", c, {-510, 140}, {70, 50}, "Wardrobe");
    // The tutorial does not start while the first launch is unconfirmed, so most tests need this
    // flag cleared beforehand.
    data->customiztionData->firstLaunch = false;
  }
  // Separate from the constructor because the launch flags must be set before the tutorial is
  // added. A second call replaces the pointer with a new tutorial.
  void AddTutorial() {
    tutorial =
        SetUpTutorial(*player->gameObject()->scene(), canvas->transform(), {familyButton, familyClose, wardrobeButton});
  }
  std::string Shown() const { return message->messageText->text(); }
  static std::string L(const std::string& key) { return engine::Localization::Shared().Get(key); }
  // Closing goes through the window's own button. The short real-time wait gives the message
  // frames in which to restart game time.
  void CloseMessage() {
    message->closeButton->Press();
    StepRealSeconds(0.1f);
  }
  // Two frames are stepped so that the press is seen by the components that poll for input.
  void Press(const char* button) {
    engine::Input::PressButton(button);
    engine.StepFrames(2);
  }

  engine::GameObject* window = nullptr;
  GameMessage* message = nullptr;
  engine::Button* familyButton = nullptr;
  engine::Button* familyClose = nullptr;
  engine::Button* wardrobeButton = nullptr;
  Tutorial* tutorial = nullptr;
};

TEST_F(TutorialWorld, walks_through_all_twelve_steps_under_scripted_input_and_saves_its_end) {
  AddTutorial();
  StepRealSeconds(1.1f);
  ASSERT_TRUE(tutorial->Running());
  // Steps count from 0 while the text keys count from 1, so step 0 shows "tutorialStep1".
  EXPECT_EQ(tutorial->stepNum, 0);
  EXPECT_EQ(Shown(), Substitute(L("tutorialStep1"), "control", L("controlMoveKeyboard")));
  EXPECT_EQ(engine::Time::timeScale(), 0.f) << "each step's window stops the world";

  engine::Input::SetAxis("Horizontal", 1);  // the knob leans over; its travel counts while the window is open
  engine.StepFrames(20);
  engine::Input::SetAxis("Horizontal", 0);
  CloseMessage();
  StepRealSeconds(1.1f);
  ASSERT_EQ(tutorial->stepNum, 1);

  Press("Jump");  // not what step 1 waits for, and too early for step 2
  CloseMessage();
  Press("Fire1");
  StepRealSeconds(1.1f);
  ASSERT_EQ(tutorial->stepNum, 2);
  // The wait comes before the close, so the early jump has had time to take effect, if it were
  // counted, before the step is checked again.
  StepRealSeconds(1.1f);
  CloseMessage();
  StepRealSeconds(1.1f);
  EXPECT_EQ(tutorial->stepNum, 2) << "the earlier jump did not count";
  Press("Jump");
  StepRealSeconds(1.1f);
  ASSERT_EQ(tutorial->stepNum, 3);

  for (int step = 3; step <= 5; ++step) {
    ASSERT_EQ(tutorial->stepNum, step);
    // For step 3 the key is "tutorialStep4", one ahead of the step number as everywhere in the
    // tutorial.
    EXPECT_EQ(Shown(), L("tutorialStep" + std::to_string(step + 1)));
    CloseMessage();  // the window's button is the next-step button
    StepRealSeconds(0.5f);
  }
  ASSERT_EQ(tutorial->stepNum, 6);
  EXPECT_FALSE(message->closeButton->gameObject()->activeSelf()) << "the family button alone goes on";
  // Steps 6 and 7 hide the window's close button, so the test must press the outside button each
  // one waits for; CloseMessage would not do as a player could.
  familyButton->Press();
  StepRealSeconds(0.6f);
  ASSERT_EQ(tutorial->stepNum, 7);
  EXPECT_FALSE(message->closeButton->gameObject()->activeSelf()) << "the family window's X alone goes on";
  familyClose->Press();
  StepRealSeconds(0.5f);
  // The close button is back for the last four steps, and closing the window of step 11 ends the
  // tutorial.
  for (int step = 8; step <= 11; ++step) {
    ASSERT_EQ(tutorial->stepNum, step);
    EXPECT_TRUE(message->closeButton->gameObject()->activeSelf());
    // The wardrobe button pulses in its own step (10) and is back to its size once that step is over.
    if (step != 9) EXPECT_EQ(wardrobeButton->transform()->localScale(), engine::Vector3(1)) << "step " << step + 1;
    CloseMessage();
    StepRealSeconds(0.5f);
  }
  EXPECT_FALSE(tutorial->Running());
  EXPECT_FALSE(data->customiztionData->showTutorial);
  ASSERT_TRUE(SaveFileExists());
  // The flag is set wrong in memory on purpose, so that only a false value read back from the save
  // file can make the last check pass.
  data->customiztionData->showTutorial = true;
  data->saveData->Load();
  EXPECT_FALSE(data->customiztionData->showTutorial) << "saved";
}

// Each step that asks for a control names it as it stands on the device the player used last.
TEST_F(TutorialWorld, the_control_asked_for_is_named_for_the_device_in_use) {
  using Device = engine::Input::Device;
  const struct {
    const char* action;
    Device device;
    const char* key;
  } cases[] = {{"Move", Device::KeyboardMouse, "controlMoveKeyboard"},
               {"Fire1", Device::Gamepad, "controlFire1Gamepad"},
               {"Jump", Device::Touch, "controlJumpTouch"},
               {"Fire1", Device::KeyboardMouse, "controlFire1Keyboard"},
               {"Jump", Device::Gamepad, "controlJumpGamepad"},
               {"Move", Device::Touch, "controlMoveTouch"}};
  for (const auto& c : cases) {
    engine::Input::NoteDeviceUsed(c.device);
    EXPECT_EQ(ControlName(c.action, c.device), L(c.key)) << c.action;
  }
  // On a touch screen the step pulses the on-screen button when the scene has one.
  AddTutorial();
  // The device is set before the step starts, because the message is worded for the device in use
  // at that moment.
  engine::Input::NoteDeviceUsed(Device::Touch);
  auto* bite = engine::UiFactory::CreateButton("BiteButton", canvas->transform(), {560, -250}, {100, 100}, "");
  // Index 1 is the attack step. It is started and ended directly here, without waiting for the
  // tutorial to reach it.
  TutorialStep& attack = tutorial->tutorialSteps[1];
  // Returns null for any action other than Fire1, which stands for a scene without an on-screen
  // button for that action.
  attack.onScreenControl = [bite](std::string_view action) {
    return action == "Fire1" ? bite->GetComponent<engine::RectTransform>() : nullptr;
  };
  attack.StartStep(message);
  EXPECT_EQ(Shown(), Substitute(L("tutorialStep2"), "control", L("controlFire1Touch")));
  StepRealSeconds(0.3f);
  EXPECT_GT(bite->transform()->localScale().x, 1.f);
  attack.EndStep();
  // Ending the step must put the size back exactly, at whatever point of the pulse it is caught.
  EXPECT_EQ(bite->transform()->localScale(), engine::Vector3(1));
  // The device in use is static input state; left on touch, it would change the control names a
  // later test expects.
  engine::Input::NoteDeviceUsed(Device::KeyboardMouse);
}

TEST_F(TutorialWorld, the_family_panels_close_button_is_lifted_where_it_stands_once_the_panel_has_grown_in) {
  // As in the game, the close button sits on the family panel, which grows in from nothing when opened.
  auto* panel = engine::UiFactory::CreateRect("FamilyPanel", canvas->transform(), {0, 0}, {1200, 700});
  familyClose->transform()->SetParent(panel->transform(), false);
  // The resting place is measured before the panel is scaled to 0, since the button's world
  // position shrinks along with its parent.
  const engine::Vector3 rest = familyClose->GetComponent<engine::RectTransform>()->WorldCenter();
  panel->transform()->SetLocalScale(engine::Vector3(0));
  // The panel grows over half a second on real time, because the tutorial window has game time
  // stopped when the button is pressed.
  familyButton->onClick.AddListener([panel] { engine::Tweens::Scale(panel->transform(), 1.f, 0.5f).SetUpdate(true); });
  AddTutorial();
  StepRealSeconds(1.1f);
  // Through the first six steps: steer, attack, jump, then three windows to read.
  engine::Input::SetAxis("Horizontal", 1);
  engine.StepFrames(20);
  engine::Input::SetAxis("Horizontal", 0);
  CloseMessage();
  StepRealSeconds(1.1f);
  CloseMessage();
  Press("Fire1");
  StepRealSeconds(2.2f);
  CloseMessage();
  StepRealSeconds(1.1f);
  Press("Jump");
  StepRealSeconds(1.1f);
  for (int step = 3; step <= 5; ++step) {
    CloseMessage();
    StepRealSeconds(0.5f);
  }
  ASSERT_EQ(tutorial->stepNum, 6);
  familyButton->Press();
  // 0.6 seconds outlast the half-second growth. Had the button been lifted out at once, it would
  // have been taken from the still tiny panel and ended up far from its resting place.
  StepRealSeconds(0.6f);
  ASSERT_EQ(tutorial->stepNum, 7);
  EXPECT_LT(glm::length(familyClose->GetComponent<engine::RectTransform>()->WorldCenter() - rest), 1.f);
}

TEST_F(TutorialWorld, does_not_start_once_shown_or_before_the_first_launch_is_confirmed) {
  // The two conditions are tried one at a time: first already shown with the launch confirmed,
  // then not yet shown with the launch unconfirmed.
  data->customiztionData->showTutorial = false;
  AddTutorial();
  StepRealSeconds(1.5f);
  EXPECT_FALSE(tutorial->Running());
  data->customiztionData->showTutorial = true;
  data->customiztionData->firstLaunch = true;
  AddTutorial();
  StepRealSeconds(1.5f);
  EXPECT_FALSE(tutorial->Running()) << "the name-and-sex window starts it";
}

TEST_F(TutorialWorld, a_front_element_that_is_not_clickable_ignores_presses_until_its_step_ends) {
  // The sibling placed before the element gives it index 1, so putting it back merely as the first
  // child would be noticed.
  auto* home = engine::UiFactory::CreateRect("Group", canvas->transform(), {0, 0}, {300, 300});
  engine::UiFactory::CreateRect("Before", home->transform(), {0, 0}, {10, 10});
  auto* element = engine::UiFactory::CreateImage("Element", home->transform(), {0, 0}, {100, 100});
  auto* inner = engine::UiFactory::CreateImage("Inner", element->transform(), {0, 0}, {40, 40});
  // This image ignores presses from the start, so the step must remember which images it switched
  // off itself and not simply turn all of them on at the end.
  inner->SetRaycastTarget(false);
  TutorialStep step;
  step.localizationMessage = "tutorialStep1";
  step.objOnFirstPlane = element->rectTransform();
  step.clickable = false;
  step.StartStep(message);
  // While the step lasts, the element is a child of the message window, at index 1 there, and both
  // images ignore the pointer.
  EXPECT_EQ(element->transform()->parent(), window->transform());
  EXPECT_EQ(element->transform()->GetSiblingIndex(), 1);
  EXPECT_FALSE(element->raycastTarget());
  EXPECT_FALSE(inner->raycastTarget());
  step.EndStep();
  // Ending the step returns the element to its old parent and its old place among the siblings.
  EXPECT_EQ(element->transform()->parent(), home->transform());
  EXPECT_EQ(element->transform()->GetSiblingIndex(), 1);
  EXPECT_TRUE(element->raycastTarget());
  EXPECT_FALSE(inner->raycastTarget()) << "an image that ignored presses before keeps ignoring them";
}

}  // namespace
}  // namespace Quorvane::Game::test
