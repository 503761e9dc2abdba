#pragma once
#include "engine/core/Component.h"

namespace Quorvane::Data::Levels {

class QuestCanvasInstantiate;

// Shows its panel while the player stands in the trigger.
class QuestTriggerActivateObject : public engine::Component {
 public:
  QuestCanvasInstantiate* canvas = nullptr;

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
};

}  // namespace Quorvane::Data::Levels
