#pragma once
#include "engine/core/Component.h"

namespace Quorvane::Data::Levels {

// Rides on the player's head; its trigger, tagged "Destroyer", knocks quest items away.
class QuestDestroyer : public engine::Component {
 protected:
  void OnEnable() override;
};

}  // namespace Quorvane::Data::Levels
