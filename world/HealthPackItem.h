#pragma once
#include "world/InterractibleItem.h"

namespace Quorvane::Game {

// A health pack: shows "+10" and asks the hub to heal the player by that much.
class HealthPackItem : public InterractibleItem {
 public:
  static constexpr const char* HEALTH_STR = "+10";
  static constexpr float kHealth = 10;

  void Interract() override;
};

}  // namespace Quorvane::Game
