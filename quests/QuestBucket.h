#pragma once
#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace Quorvane::Data::Levels {

// A bucket on the player's back that stays upright and faces where the player faces.
class QuestBucket : public engine::Component {
 public:
  engine::Transform* playerTr = nullptr;

 protected:
  void OnEnable() override;
  void Update() override;
};

}  // namespace Quorvane::Data::Levels
