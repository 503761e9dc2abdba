#pragma once
#include <initializer_list>

namespace engine {
class GameObject;
}

namespace Quorvane::Autoplay {

// Does what the first play's walk-through asks for at each of its steps, reading the step from the
// game's observable state ("tutorial" section): works the stick, attacks, jumps, opens the family
// screen and closes it again. The steps that only want a press on the message window's button are the
// window closer's. Nothing happens while no walk-through runs.
class TutorialCoach {
 public:
  static constexpr const char* kFamilyButton = "GameCanvas/FamilyButton";
  static constexpr const char* kFamilyClose = "GameCanvas/FamilyScreen/Panel/CloseButton";
  // Where the steps about the family screen lift its buttons: in front, inside the message window.
  static constexpr const char* kMessageWindow = "GameCanvas/MessageWindow";
  static constexpr const char* kFamilyButtonInFront = "GameCanvas/MessageWindow/FamilyButton";
  static constexpr const char* kFamilyCloseInFront = "GameCanvas/MessageWindow/CloseButton";

  // Reads the state (a few times a second of real time) and presses what the current step needs. Call
  // after the pilot has set the stick for the frame: while the walk-through asks for the stick, it
  // swings it from side to side.
  void Step(float unscaledDelta);
  bool Running() const { return running_; }
  int StepNumber() const { return step_; }
  bool Finished() const { return finished_; }
  // The steps about the family screen need the message window up: it holds the lifted buttons.
  bool WantsShown(const engine::GameObject& window) const;

 private:
  void Read();
  void Act();
  static void ClickFirst(std::initializer_list<const char*> paths);

  float readClock_ = 1e9f;
  float actClock_ = 0;
  float swing_ = 0;
  bool running_ = false;
  bool finished_ = false;
  int step_ = -1;
};

}  // namespace Quorvane::Autoplay
