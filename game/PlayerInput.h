#pragma once
#include <string>

#include "engine/core/Component.h"

namespace Quorvane::Game {

class IControlable;

// Copies the virtual stick and buttons into the IControlable unit on the same object once per frame.
// While game time is (nearly) stopped the axes read as zero, but button presses still pass, so a press
// during a pause is not lost.
class PlayerInput : public engine::Component {
 public:
  IControlable* controlableUnit = nullptr;  // found on the same object when created
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  static constexpr const char* jumpStr = "Jump";
  static constexpr const char* attackStr = "Fire1";
  static constexpr const char* flyStr = "Flying";
  float horizontal = 0;
  float vertical = 0;

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace Quorvane::Game
