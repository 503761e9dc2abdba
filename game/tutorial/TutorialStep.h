#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Transform;
}  // namespace engine

namespace Quorvane::Game {

class GameMessage;

// One step of the tutorial as the scene configures it: its texts, the element it pulses, the element it
// brings in front of the message window, and the objects it switches on and off.
class TutorialStep {
 public:
  struct ImageState {
    bool raycastTarget = false;
    engine::Ref<engine::Image> image;
  };
  struct ChangeParent {
    engine::Transform* parent = nullptr;
    int indexInParent = 0;
    std::vector<ImageState> imageStates;
  };

  static constexpr float kPulseScale = 1.1f;
  static constexpr float kPulseDuration = 1;
  static constexpr int kPulseLoops = 5;
  static constexpr int kFrontSiblingIndex = 1;

  std::string shortLocalizationMessage;
  std::string localizationMessage;
  std::vector<engine::GameObject*> setActiveElements;
  std::vector<engine::GameObject*> setInActiveElements;
  engine::RectTransform* objOnFirstPlane = nullptr;
  bool clickable = false;
  bool timeIndependent = false;
  engine::RectTransform* scaleObj = nullptr;
  ChangeParent changedObj;
  GameMessage* message = nullptr;
  bool changeShortMessagePos = false;
  float shortMessageHeight = 0;
  // The action whose control the step asks for ("Move", "Fire1", "Jump"): its text's "{control}" names it
  // as it stands on the device in use, and on a touch screen the on-screen control is pulsed.
  std::string control;
  // Where the on-screen control for an action lies, when the scene has one (null: none to point at).
  std::function<engine::RectTransform*(std::string_view action)> onScreenControl;
  // Shown with the step to picture the control (the stick's hint); drawn only when the on-screen control
  // itself is not pulsed instead, as two sticks would only confuse.
  engine::GameObject* hint = nullptr;
  // Says the way to the nearest quest giver after the text (and points the player there); "" for none.
  std::function<std::string()> showTheWay;
  // False when the step is closed by the action it asks for, so the message offers no close of its own.
  bool messageCloses = true;

  void StartStep(GameMessage* message);
  void EndStep();

 private:
  void Pulse();
  void StopPulse();
  void TeleportOnFirstPlane();
  void FillText();
};

}  // namespace Quorvane::Game
