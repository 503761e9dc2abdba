#include "game/tutorial/Tutorial.h"

#include <nlohmann/json.hpp>

#include "data/CustomizationData.h"
#include "data/GameData.h"
#include "data/SaveData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StateDump.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/GameMessage.h"

namespace Quorvane::Game {

namespace {

Menu::Customization::CustomizationData* Customization() {
  auto* data = Data::GameData::Instance();
  return data ? data->customiztionData : nullptr;
}

}  // namespace

void Tutorial::OnEnable() {
  engine::StateDump::Register("tutorial", [this] {
    auto* c = Customization();
    return nlohmann::json{{"running", running_}, {"step", stepNum}, {"showTutorial", c ? c->showTutorial : false}};
  });
}

void Tutorial::OnDisable() {
  engine::StateDump::Unregister("tutorial");
  running_ = false;
}

void Tutorial::Start() {
  // On the very first launch the name-and-sex window starts it when the player confirms.
  if (auto* c = Customization(); c && !c->firstLaunch && c->showTutorial) StartTutorial();
}

void Tutorial::StartTutorial() {
  if (static_cast<int>(tutorialSteps.size()) < kStepCount) {
    engine::Log::Error("Tutorial: needs " + std::to_string(kStepCount) + " steps, the scene gives " +
                       std::to_string(tutorialSteps.size()));
    return;
  }
  if (running_) return;
  StartCoroutine(Sequence());
}

void Tutorial::ConfigureButtons() {
  for (engine::Button* button : {nextStepButton, nextStepButton2})
    if (button) button->onClick.AddListener(this, &Tutorial::ClickedListener);
}

void Tutorial::RemoveListenersFromButtons() {
  for (engine::Button* button : {nextStepButton, nextStepButton2})
    if (button) button->onClick.RemoveAllListeners();
}

void Tutorial::NextStep() {
  tutorialSteps[static_cast<size_t>(stepNum)].EndStep();
  ++stepNum;
  tutorialSteps[static_cast<size_t>(stepNum)].StartStep(message);
}

engine::Routine Tutorial::WaitForClick() {
  clicked = false;
  // Checked every frame, also while a message window keeps game time stopped.
  while (!clicked) co_await engine::NextFrame();
}

engine::Routine Tutorial::Sequence() {
  running_ = true;
  co_await engine::WaitSeconds(kStepDelay);
  stepNum = 0;
  clicked = false;
  tutorialSteps[0].StartStep(message);

  float covered = 0;
  engine::Vector3 last = joystickDragGesture ? joystickDragGesture->position() : engine::Vector3(0);
  while (covered < kJoystickTravel) {
    co_await engine::NextFrame();
    if (!joystickDragGesture) continue;
    const engine::Vector3 now = joystickDragGesture->position();
    covered += engine::math::Distance(now, last);
    last = now;
  }
  co_await engine::WaitSeconds(kStepDelay);
  NextStep();  // 1: attack

  while (!engine::Input::GetButtonDown("Fire1")) co_await engine::NextFrame();
  co_await engine::WaitSeconds(kStepDelay);
  NextStep();  // 2: jump

  while (!engine::Input::GetButtonDown("Jump")) co_await engine::NextFrame();
  co_await engine::WaitSeconds(kStepDelay);

  for (int i = 0; i < 3; ++i) {  // 3, 4, 5: read and press on
    NextStep();
    ConfigureButtons();
    co_await WaitForClick();
    co_await engine::WaitSeconds(kClickDelay);
  }

  NextStep();  // 6: open the family panel
  clicked = false;
  RemoveListenersFromButtons();
  if (familyButton) familyButton->onClick.AddListener(this, &Tutorial::ClickedListener);
  while (!clicked) co_await engine::NextFrame();
  if (message) message->CloseButtonLogic();  // the step asked for the family button and got it
  // The panel grows in from nothing; its close button is lifted over the message only once it stands
  // where it will be pressed, not where it was mid-growth.
  co_await engine::WaitSecondsRealtime(kPanelGrowIn);

  NextStep();  // 7: close it again
  clicked = false;
  if (familyButton) familyButton->onClick.RemoveListener(this, &Tutorial::ClickedListener);
  if (familyCloseButton) familyCloseButton->onClick.AddListener(this, &Tutorial::ClickedListener);
  while (!clicked) co_await engine::NextFrame();
  if (message) message->CloseButtonLogic();  // the step asked for the family window's X and got it
  co_await engine::WaitSeconds(kClickDelay);

  NextStep();  // 8
  if (familyCloseButton) familyCloseButton->onClick.RemoveListener(this, &Tutorial::ClickedListener);
  ConfigureButtons();
  co_await WaitForClick();
  co_await engine::WaitSeconds(kClickDelay);

  for (int i = 0; i < 3; ++i) {  // 9, 10, 11
    NextStep();
    ConfigureButtons();
    co_await WaitForClick();
    co_await engine::WaitSeconds(kClickDelay);
  }

  tutorialSteps[static_cast<size_t>(stepNum)].EndStep();
  if (auto* c = Customization()) c->showTutorial = false;
  if (auto* data = Data::GameData::Instance(); data && data->saveData) data->saveData->Save();
  running_ = false;
}

}  // namespace Quorvane::Game
