#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/input/Input.h"

namespace engine {
class GameObject;
}

namespace Quorvane::Game::Controls {

class OnScreenStick;
class TouchButton;

// Shows or hides the on-screen stick and buttons (`controls`) as the setting and the device in use say
// (TouchControlsSetting). It switches them on in the very moment a finger lands, before the UI sees that
// finger, so the first touch already works the stick or a button.
class TouchControls : public engine::Component {
 public:
  engine::GameObject* controls = nullptr;  // the stick's area and the buttons; set in the scene
  OnScreenStick* stick = nullptr;
  std::vector<TouchButton*> buttons;

  bool shown() const;
  // What the setting and the last device used call for now.
  static bool ShouldShow();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Refresh();
  engine::Event<engine::Input::Device>::Token deviceToken_ = 0;
};

}  // namespace Quorvane::Game::Controls
