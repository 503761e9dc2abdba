/*
 * Turns a finger's drag into a knob position and two input axes. Offsets are measured from start_,
 * so that has to be set before a drag; release and disabling both return there and write zero, so
 * no axis stays tilted.
 */
#include "game/controls/OnScreenStick.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

namespace Quorvane::Game::Controls {

void OnScreenStick::OnDrag(engine::PointerEventData& eventData) {
  // Radius in screen pixels: the canvas scales with the screen, the stick with it.
  float scale = 1;
  if (auto* canvas = GetComponentInParent<engine::Canvas>()) scale = canvas->scaleFactor();
  const float reach = radius * scale;
  engine::Vector2 offset = eventData.position - engine::Vector2(start_);
  const float length = glm::length(offset);
  if (length > reach) offset *= reach / length;
  if (knob) knob->SetPosition(start_ + engine::Vector3(offset, 0));
  // Dividing by reach frees the axes from the screen size: radius 70 at scale 2 reaches 140
  // pixels, so a drag of 70 pixels writes 0.5.
  Write(reach > 0 ? offset / reach : engine::Vector2(0));
}

void OnScreenStick::OnPointerUp(engine::PointerEventData&) {
  if (knob) knob->SetPosition(start_);
  Write(engine::Vector2(0));
}

void OnScreenStick::OnDisable() {
  if (knob) knob->SetPosition(start_);
  Write(engine::Vector2(0));
}

void OnScreenStick::Write(engine::Vector2 value) {
  value_ = value;
  engine::Input::SetAxis(horizontalAxis, value.x, engine::Input::Source::Touch);
  engine::Input::SetAxis(verticalAxis, value.y, engine::Input::Source::Touch);
}

}  // namespace Quorvane::Game::Controls
