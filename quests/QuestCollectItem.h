#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Quorvane::Game {
class PopupController;
}

namespace Quorvane::Data::Levels {

// A quest item the player picks up by touching it: reports it to the hub once and hides for good.
class QuestCollectItem : public engine::Component {
 public:
  std::string popupString = "+1";
  bool localized = false;  // popupString is a localization key
  std::string itemName;
  std::string soundOnCollect;
  engine::Color popupColor = engine::Color::White();
  Game::PopupController* popupController = nullptr;

  void OnTriggerEnter(engine::Collider* other) override;

 protected:
  void Awake() override;
};

}  // namespace Quorvane::Data::Levels
