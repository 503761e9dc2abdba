#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "quests/IArrowTarget.h"

namespace Quorvane::Data::Levels {

// A target that matters while its object is active, such as a pickup that hides itself when taken.
class ActiveArrowTarget : public engine::Component, public IArrowTarget {
 public:
  float distanceDrawArrow = 7;

  engine::Transform* GetTransform() override { return transform(); }
  bool IsActive() const override { return gameObject()->activeInHierarchy(); }
  void SetIsActive(bool) override {}
  float DistDrawArrow() const override { return distanceDrawArrow; }
};

}  // namespace Quorvane::Data::Levels
