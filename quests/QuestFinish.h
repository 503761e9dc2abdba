#pragma once
#include "engine/core/Component.h"

namespace Quorvane::Data::Levels {

// The end of a quest course: the player walking in wins the running level, whatever its kind.
class QuestFinish : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace Quorvane::Data::Levels
