/*
 * Watches the button frame by frame and pulses it when it turns from unusable to usable. Showing
 * it again while usable counts as such a turn.
 */
#include "menu/ButtonInterractibleAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"

namespace Quorvane::Ad {

void ButtonInterractibleAnimation::Awake() { button = GetComponent<engine::Button>(); }

void ButtonInterractibleAnimation::OnEnable() {
  if (button && button->interactable()) lastFrameInterractible = false;
}

void ButtonInterractibleAnimation::Update() {
  if (!button) return;
  const bool now = button->interactable();
  if (!lastFrameInterractible && now) Pulse();
  lastFrameInterractible = now;
}

void ButtonInterractibleAnimation::Pulse() {
  engine::Transform* t = button->transform();
  // Ends a pulse still running, so that two tweens do not pull at the same scale.
  engine::Tweens::Kill(t);
  // Real time: the button may sit in a window that pauses the game.
  engine::Tweens::Scale(t, kPulseScale, kHalfPulseSeconds)
      .SetUpdate(true)
      .OnComplete([t_ref = engine::Ref<engine::Transform>(t)] {
        // The button may be gone before the first half ends.
        if (t_ref) engine::Tweens::Scale(t_ref.Get(), 1.f, kHalfPulseSeconds).SetUpdate(true);
      });
}

}  // namespace Quorvane::Ad
