#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// A second reminder: 60 s of game time after start and then every 48 s it shows its panel, whose confirm
// button counts down 3, 2, 1 before it can be pressed; confirming shows the start-up canvas's pause panel
// with "继续游戏".
class TipTimer : public engine::Component {
 public:
  static constexpr float kFirstDelay = 60.f;
  static constexpr float kRepeatDelay = 48.f;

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
