#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Quorvane::Game {

// The knob of the movement stick as the tutorial watches it: a picture that leans from its rest position
// with the movement axes, so keys, pads and the touch stick all move it.
class TutorialStickKnob : public engine::Component {
 public:
  float radius = 40;  // canvas units at full tilt

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Vector3 rest_{0};
};

}  // namespace Quorvane::Game
