#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// A second reminder: firstDelay seconds of game time after start and then every repeatDelay seconds it
// shows its panel (never in a race or a running countdown: a notice due then waits for its end), whose
// confirm button counts down 3, 2, 1 before it can be pressed; confirming shows the start-up canvas's pause
// panel with "继续游戏". The content's start-up scene sets the delays.
class TipTimer : public engine::Component {
 public:
  static constexpr const char* kConfirmLocalizationKey = "ShellConfirm";
  static constexpr const char* kContinueLocalizationKey = "ShellContinue";

  float firstDelay = 60.f;
  float repeatDelay = 48.f;

  engine::Ref<engine::GameObject> TipPanel;  // its first child
  engine::Ref<engine::Button> Confirm_btn;
  engine::Ref<engine::Text> Confirm_Text;

  void ShowTip();

 protected:
  void Start() override;

 private:
  void Confirm();
  engine::Routine ShowTipAfter(float seconds);
  engine::Routine Countdown();
};
