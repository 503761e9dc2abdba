#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/tutorial/TutorialStep.h"
#include "shared/ITutorialStarter.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace Quorvane::Game {

class GameMessage;

// The first play's walk-through: twelve steps shown in the message window, each waiting for a real action
// (the stick, attack, jump, a next-step press, opening and closing the family panel). Its end is saved.
class Tutorial : public engine::Component, public ITutorialStarter {
 public:
  static constexpr int kStepCount = 12;
  static constexpr float kJoystickTravel = 25;  // knob travel that completes the first step
  static constexpr float kStepDelay = 1;
  static constexpr float kClickDelay = 0.3f;
  static constexpr float kPanelGrowIn = 0.55f;  // real seconds a window takes to grow in, and a little more

  GameMessage* message = nullptr;
  engine::Transform* joystickDragGesture = nullptr;
  engine::Button* nextStepButton = nullptr;
  engine::Button* nextStepButton2 = nullptr;
  engine::Button* familyButton = nullptr;
  engine::Button* familyCloseButton = nullptr;
  std::vector<TutorialStep> tutorialSteps;
  int stepNum = 0;
  bool clicked = false;

  void StartTutorial() override;
  void ClickedListener() { clicked = true; }
  void ConfigureButtons();
  void RemoveListenersFromButtons();
  bool Running() const { return running_; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Sequence();
  engine::Routine WaitForClick();
  void NextStep();
  bool running_ = false;
};

}  // namespace Quorvane::Game
