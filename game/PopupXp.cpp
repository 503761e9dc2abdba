/*
 * Shows a pooled text, with a sprite if one is set, that rises and fades like Popup, sharing its
 * FaceCamera and AdvancePopup so both kinds keep the same timing. ShowXp sets the position, colour
 * and text and starts Fade, which hands the object back through the controller at the end.
 */
#include "game/PopupXp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "game/Popup.h"
#include "game/PopupController.h"

namespace Quorvane::Game {

void PopupXp::OnEnable() {
  if (!textMesh) textMesh = GetComponentInChildren<engine::TextMesh>(true);
}

void PopupXp::ShowXp(PopupController* controller, const engine::Vector3& position, const std::string& text, float time,
                     float freezeTime) {
  this->controller = controller;
  gameObject()->SetActive(true);
  transform()->SetPosition(position);
  if (textMesh) {
    // A reused text still has the alpha its last fade ended on, so the colour is set again.
    textMesh->SetColor(xpColor);
    textMesh->SetText(text);
  }
  StartCoroutine(Fade(time, freezeTime));
}

engine::Routine PopupXp::Fade(float time, float freezeTime) {
  float t = 0;
  while (t < time + freezeTime) {
    FaceCamera(transform(), controller && controller->gameCamera ? controller->gameCamera->transform() : nullptr);
    const float dt = engine::Time::deltaTime();
    PopupStep step = AdvancePopup(t, dt, time, freezeTime);
    t = step.t;
    if (step.moving) {
      transform()->SetPosition(transform()->position() + transform()->up() * (speed * dt));
      if (textMesh) textMesh->SetColor({xpColor.r, xpColor.g, xpColor.b, step.alpha});
      // White as a tint leaves the sprite's own colours alone, so only its alpha follows the text.
      if (spriteRenderer) spriteRenderer->material()->SetColor({1, 1, 1, step.alpha});
    }
    co_await engine::NextFrame();
  }
  if (controller) controller->Release(gameObject());
}

}  // namespace Quorvane::Game
