/*
 * Holds a named input button while its set of finger ids is not empty. Each change to the set is
 * followed by Show, which updates input and picture together.
 */
#include "game/controls/TouchButton.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"

namespace Quorvane::Game::Controls {

void TouchButton::OnPointerDown(engine::PointerEventData& eventData) {
  fingers_.insert(eventData.pointerId);
  Show();
}

void TouchButton::OnPointerUp(engine::PointerEventData& eventData) {
  fingers_.erase(eventData.pointerId);
  Show();
}

void TouchButton::OnDisable() {
  // No release may arrive once disabled, so the fingers are dropped here.
  fingers_.clear();
  Show();
}

void TouchButton::Show() {
  engine::Input::SetButton(button, held(), engine::Input::Source::Touch);
  if (!picture) return;
  picture->SetColor(held() ? engine::Color{0.75f, 0.75f, 0.75f, 1} : engine::Color::White());
  picture->transform()->SetLocalScale(engine::Vector3(held() ? 0.92f : 1.f));
}

}  // namespace Quorvane::Game::Controls
