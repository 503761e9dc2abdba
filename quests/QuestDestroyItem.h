#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Quorvane::Game {
class PopupController;
}

namespace Quorvane::Data::Levels {

// A quest item the destroyer knocks away: counted once, thrown, and gone 3 s later.
class QuestDestroyItem : public engine::Component {
 public:
  bool showPopup = true;
  std::string itemName;
  std::string soundOnCollect;
  engine::Color popupColor = engine::Color::White();
  Game::PopupController* popupController = nullptr;
  bool destroyed = false;

  static constexpr float kThrowImpulse = 20;
  static constexpr float kVanishDelay = 3;

  void OnTriggerEnter(engine::Collider* other) override;

 protected:
  void Awake() override;
  void OnDisable() override { StopAllCoroutines(); }

 private:
  engine::Routine Vanish();
};

}  // namespace Quorvane::Data::Levels
