#pragma once
#include "engine/core/Component.h"
#include "quests/IArrowTarget.h"

namespace Quorvane::Data::Levels {

// A target switched on and off by whoever owns it (trail steps, pickups).
class DefaultArrowTarget : public engine::Component, public IArrowTarget {
 public:
  float distanceDrawArrow = 7;
  bool isActive = true;

  engine::Transform* GetTransform() override { return transform(); }
  bool IsActive() const override { return isActive; }
  void SetIsActive(bool value) override { isActive = value; }
  float DistDrawArrow() const override { return distanceDrawArrow; }
};

}  // namespace Quorvane::Data::Levels
