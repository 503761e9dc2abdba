#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "quests/IArrowTarget.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Quorvane::Data::Levels {

// The arrow over the player's animal that points at the nearest quest target still to be done. It picks
// its target again every 1.2 s of game time and stops for good when none is left.
class QuestArrow : public engine::Component {
 public:
  engine::Transform* arrowTransform = nullptr;  // shown and hidden by activating its object
  std::vector<engine::Ref<IArrowTarget>> targets;
  engine::Ref<engine::Transform> currentTarget;
  engine::RoutineId pointOnTargetCr = 0;
  engine::RoutineId recalculateTargetCr = 0;
  bool hasTargets = false;

  // Collects the targets on the given objects and their children (active ones only) and starts pointing.
  void Enable(const std::vector<engine::GameObject*>& objects);
  void Disable();
  // The nearest active target, measured from the arrow; shows the arrow only when it is beyond the
  // target's drawing distance.
  engine::Transform* CalculateTarget();

  engine::Routine PointOnTarget();
  engine::Routine RecalculateTarget();

  static constexpr float kRecalculatePeriod = 1.2f;

 protected:
  void OnDisable() override;

 private:
  void ShowArrow(bool show);
  void StopRoutines();
};

}  // namespace Quorvane::Data::Levels
