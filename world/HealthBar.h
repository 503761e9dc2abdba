#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Quorvane::Game {

class AnimalBotBase;

// The small bar above an animal bot showing that bot's health. While some camera draws it, it turns to
// the main camera every frame; while nothing draws it, it does not turn.
class HealthBar : public engine::Component {
 public:
  // Set in the scene: the transform scaled along x to show the health.
  engine::Transform* pivotTransform = nullptr;
  // The bot, found on the parent object when the bar starts.
  AnimalBotBase* animal = nullptr;
  bool lookOnCamera = false;
  engine::Transform* mainCameraTr = nullptr;

  // Shows `health` of `maxHealth`, the ratio clamped to 0..1.
  void ShowHealth(float health, float maxHealth);
  static engine::Vector3 BarScale(float health, float maxHealth);
  // Listener of the bot's HealthChanged.
  void Animal_HealthChanged();

  void OnBecameVisible() override { lookOnCamera = true; }
  void OnBecameInvisible() override { lookOnCamera = false; }

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  // Held by handle: the bot and its bar go together, in either order.
  engine::Ref<AnimalBotBase> subscribed_;
};

}  // namespace Quorvane::Game
