#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Renderer;
}

namespace Quorvane::Data::Levels {

class IArrowTarget;
class QuestStepsController;

// One node of a footprint trail: lights its footprints when the player steps on it.
class QuestSteps : public engine::Component {
 public:
  std::vector<engine::Renderer*> steps;  // the footprints
  engine::Color startColor{1, 1, 1, 0.35f};
  engine::Color enteredColor{1, 0.85f, 0.2f, 1};
  QuestSteps* nextSteps = nullptr;  // authored, not used by the trail
  IArrowTarget* arrowTarget = nullptr;
  QuestStepsController* controller = nullptr;

  void Init(QuestStepsController* controller);
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  void Paint(const engine::Color& colour);
};

}  // namespace Quorvane::Data::Levels
