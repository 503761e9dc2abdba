#pragma once
#include "engine/core/Component.h"

namespace Quorvane::Game {
class PopupController;
}

namespace Quorvane::Data::Levels {

// An energy refill: the player walking in gets full energy, once.
class RestoreEnergy : public engine::Component {
 public:
  static constexpr const char* PLAYER_TAG = "Player";
  Game::PopupController* popup = nullptr;

  void OnTriggerEnter(engine::Collider* other) override;

 protected:
  void Awake() override;
};

}  // namespace Quorvane::Data::Levels
