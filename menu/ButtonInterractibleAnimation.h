#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

namespace Quorvane::Ad {

// Pulses its button once (to 1.2 and back over 0.6 s of real time) whenever it becomes usable, or is
// shown usable, so the player notices it.
class ButtonInterractibleAnimation : public engine::Component {
 public:
  static constexpr float kPulseScale = 1.2f;
  static constexpr float kHalfPulseSeconds = 0.3f;

  engine::Ref<engine::Button> button;
  bool lastFrameInterractible = false;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Pulse();
};

}  // namespace Quorvane::Ad
