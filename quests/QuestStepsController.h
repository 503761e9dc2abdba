#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace Quorvane::Data::Levels {

class QuestSteps;

// A footprint trail: the arrow always points at the node after the last one entered.
class QuestStepsController : public engine::Component {
 public:
  std::vector<QuestSteps*> steps;  // trail order

  void Entered(QuestSteps* node);

 protected:
  void Awake() override;
};

}  // namespace Quorvane::Data::Levels
