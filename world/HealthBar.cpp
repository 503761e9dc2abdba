/*
 * Shows an animal's health by scaling a pivot along x. Start looks for the animal from the parent
 * object upwards and subscribes to its HealthChanged; each event re-reads both health values, and
 * OnDestroy unsubscribes.
 */
#include "world/HealthBar.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "world/AnimalBotBase.h"

namespace Quorvane::Game {

engine::Vector3 HealthBar::BarScale(float health, float maxHealth) {
  // A maximum of 0 or less gives an empty bar and avoids dividing by zero. Health 30 of 40 gives
  // 0.75; 50 of 40 gives 1.25, clamped to 1.
  const float ratio = maxHealth > 0 ? health / maxHealth : 0;
  return {engine::math::Clamp01(ratio), 1, 1};
}

void HealthBar::ShowHealth(float health, float maxHealth) {
  if (pivotTransform) pivotTransform->SetLocalScale(BarScale(health, maxHealth));
}

void HealthBar::Animal_HealthChanged() {
  if (animal) ShowHealth(animal->CurrHealth(), animal->MaxHealth());
}

void HealthBar::Start() {
  if (transform()->parent()) animal = transform()->parent()->gameObject()->GetComponentInParent<AnimalBotBase>();
  if (animal) {
    animal->HealthChanged.Add(this, &HealthBar::Animal_HealthChanged);
    subscribed_ = animal;
  }
  if (auto* camera = engine::Camera::main()) mainCameraTr = camera->transform();
}

void HealthBar::OnDestroy() {
  if (auto* bot = subscribed_.Get()) bot->HealthChanged.Remove(this, &HealthBar::Animal_HealthChanged);
}

void HealthBar::LateUpdate() {
  if (!lookOnCamera || !mainCameraTr) return;
  // Faces the same way as the camera, so the bar reads flat on screen.
  transform()->SetRotation(mainCameraTr->rotation());
}

}  // namespace Quorvane::Game
