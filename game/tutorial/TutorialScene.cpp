#include "game/tutorial/TutorialScene.h"

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/GameMessage.h"
#include "game/tutorial/Tutorial.h"
#include "game/tutorial/TutorialStickKnob.h"
#include "shared/UiFactory.h"

namespace Quorvane::Game {

using engine::GameObject;
using Menu::Scenes::WidgetRect;
using Ui = Menu::Scenes::UiFactory;

namespace {

template <class T>
T* FindInScene(engine::Scene& scene) {
  for (const auto& object : scene.objects())
    if (T* found = object->GetComponent<T>()) return found;
  return nullptr;
}

engine::RectTransform* RectOf(engine::Transform* canvas, const char* path) {
  engine::Transform* t = canvas ? canvas->Find(path) : nullptr;
  return t ? t->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

engine::RectTransform* RectOf(engine::Button* button) {
  return button ? button->GetComponent<engine::RectTransform>() : nullptr;
}

TutorialStep Step(int number, engine::RectTransform* pulse = nullptr) {
  TutorialStep step;
  step.localizationMessage = "tutorialStep" + std::to_string(number);
  step.shortLocalizationMessage = "tutorialCaption" + std::to_string(number);
  step.scaleObj = pulse;
  step.timeIndependent = true;  // the message window keeps game time stopped
  return step;
}

// The on-screen control of an action, under the touch controls' root: the stick's ring for moving, the
// buttons for the rest.
engine::RectTransform* OnScreenControl(engine::Transform* controls, std::string_view action) {
  static constexpr struct {
    std::string_view action;
    const char* path;
  } kControls[] = {
      {"Move", "StickArea/StickRing"}, {"Fire1", "AttackButton"}, {"Jump", "JumpButton"}, {"Sprint", "SprintButton"}};
  for (const auto& c : kControls)
    if (c.action == action) return RectOf(controls, c.path);
  return nullptr;
}

}  // namespace

Tutorial* SetUpTutorial(engine::Scene& scene, engine::Transform* canvas, const TutorialButtons& buttons) {
  GameMessage* message = FindInScene<GameMessage>(scene);

  // The stick's picture for keys and pads, in the bottom-left corner beside where the on-screen stick's ring
  // rests, never over it.
  WidgetRect hintPlace = Ui::At({330, 150}, {120, 120});
  hintPlace.anchorMin = hintPlace.anchorMax = {0, 0};
  GameObject* stick = Ui::Panel("TutorialStick", canvas, hintPlace, {1, 1, 1, 0.15f});
  Ui::KeepInSafeArea(stick);
  stick->GetComponent<engine::Image>()->SetRaycastTarget(false);
  engine::Image* knob = Ui::Image("Knob", stick->transform(), Ui::At({0, 0}, {54, 54}), {1, 1, 1, 0.45f});
  knob->SetRaycastTarget(false);
  knob->gameObject()->AddComponent<TutorialStickKnob>();
  stick->SetActive(false);

  std::vector<TutorialStep> steps;
  steps.push_back(Step(1, stick->GetComponent<engine::RectTransform>()));  // move
  steps.back().hint = stick;
  steps.back().control = "Move";
  steps.push_back(Step(2));  // attack
  steps.back().control = "Fire1";
  steps.push_back(Step(3));  // jump
  steps.back().control = "Jump";
  steps.back().setInActiveElements = {stick};
  steps.push_back(Step(4, RectOf(canvas, "HUD/CoinIcon")));    // coins and food
  steps.push_back(Step(5, RectOf(canvas, "HUD/HealthBack")));  // health and energy
  steps.push_back(Step(6, RectOf(canvas, "HUD/XpBack")));      // experience and levels
  steps.push_back(Step(7, RectOf(buttons.familyButton)));      // open the family screen
  steps.back().objOnFirstPlane = RectOf(buttons.familyButton);
  steps.back().clickable = true;
  steps.back().messageCloses = false;  // the family button is the way on
  steps.push_back(Step(8));            // close it again
  steps.back().objOnFirstPlane = RectOf(buttons.familyCloseButton);
  steps.back().clickable = true;
  steps.back().messageCloses = false;                          // the family window's X is the way on
  steps.push_back(Step(9));                                    // mates and babies
  steps.push_back(Step(10, RectOf(buttons.wardrobeButton)));   // the wardrobe
  steps.push_back(Step(11, RectOf(canvas, "HUD/MapButton")));  // the map
  steps.push_back(Step(12));                                   // quests, off you go

  if (engine::Transform* controls = buttons.onScreenControls)
    for (TutorialStep& step : steps)
      if (!step.control.empty())
        step.onScreenControl = [controls](std::string_view action) { return OnScreenControl(controls, action); };

  return GameObject::Create("Tutorial", canvas)->AddComponentWith<Tutorial>([&](Tutorial& t) {
    t.message = message;
    t.joystickDragGesture = knob->transform();
    t.nextStepButton = message ? message->closeButton : nullptr;
    t.nextStepButton2 = message ? message->closeButton2 : nullptr;  // none in the game: one X closes a step
    t.familyButton = buttons.familyButton;
    t.familyCloseButton = buttons.familyCloseButton;
    t.tutorialSteps = std::move(steps);
  });
}

}  // namespace Quorvane::Game
