/*
 * Places the knob each frame at its starting position plus the axes times radius: an X axis of 1
 * gives 40 units.
 */
#include "game/tutorial/TutorialStickKnob.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

namespace Quorvane::Game {

void TutorialStickKnob::Start() { rest_ = transform()->localPosition(); }

void TutorialStickKnob::Update() {
  const float x = engine::Input::GetAxis("Horizontal"), y = engine::Input::GetAxis("Vertical");
  transform()->SetLocalPosition(rest_ + engine::Vector3(x, y, 0) * radius);
}

}  // namespace Quorvane::Game
