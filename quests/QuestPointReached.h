#pragma once
#include "engine/core/Component.h"

namespace Quorvane::Data::Levels {

// A target point: the player walking in reports the point reached.
class QuestPointReached : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace Quorvane::Data::Levels
