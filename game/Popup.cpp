/*
 * Runs one pooled floating text from Show to its return to the pool. Show makes the object active,
 * places and colours it and starts Fade, which each frame turns it to the camera and applies the
 * step AdvancePopup works out. When the fade ends, the controller's Release takes the object back.
 */
#include "game/Popup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "game/PopupController.h"

namespace Quorvane::Game {

PopupStep AdvancePopup(float t, float deltaTime, float time, float freezeTime) {
  PopupStep step;
  step.t = t + deltaTime;
  step.moving = step.t > freezeTime;
  // With time 1 and freezeTime 0.5, t = 0.6 gives alpha 0.4, and from t = 1 it stays 0 until Fade
  // ends at 1.5.
  step.alpha = step.moving ? 1 - engine::math::Clamp01(step.t / time) : 1;
  return step;
}

void FaceCamera(engine::Transform* popup, const engine::Transform* camera) {
  if (!camera) return;
  // The text reads along +Z, so it points away from the camera.
  const engine::Vector3 away = popup->position() - camera->position();
  // No direction can be taken from two equal positions, so the old rotation is kept.
  if (glm::length(away) > 1e-5f) popup->SetRotation(engine::math::LookRotation(away));
}

void Popup::OnEnable() {
  if (!textMesh) textMesh = GetComponentInChildren<engine::TextMesh>(true);
}

void Popup::Show(PopupController* controller, const engine::Vector3& position, const std::string& text,
                 const engine::Color& color, float time, float freezeTime) {
  this->controller = controller;
  gameObject()->SetActive(true);
  transform()->SetPosition(position);
  if (textMesh) {
    textMesh->SetColor(color);
    textMesh->SetText(text);
  }
  StartCoroutine(Fade(color, time, freezeTime));
}

// The colour is taken by value, as a reference could dangle once the coroutine suspends.
engine::Routine Popup::Fade(engine::Color color, float time, float freezeTime) {
  float t = 0;
  while (t < time + freezeTime) {
    FaceCamera(transform(), controller && controller->gameCamera ? controller->gameCamera->transform() : nullptr);
    const float dt = engine::Time::deltaTime();
    PopupStep step = AdvancePopup(t, dt, time, freezeTime);
    t = step.t;
    if (step.moving) {
      transform()->SetPosition(transform()->position() + transform()->up() * (speed * dt));
      if (textMesh) textMesh->SetColor({color.r, color.g, color.b, step.alpha});
    }
    co_await engine::NextFrame();
  }
  if (controller) controller->Release(gameObject());
}

}  // namespace Quorvane::Game
