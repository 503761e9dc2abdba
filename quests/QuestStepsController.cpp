/*
 * Keeps one arrow target active along a trail: the first node's from Awake, then that of the node
 * after the one just entered.
 */
#include "quests/QuestStepsController.h"

#include "quests/IArrowTarget.h"
#include "quests/QuestSteps.h"

namespace Quorvane::Data::Levels {

namespace {
void Target(QuestSteps* node, bool on) {
  if (node && node->arrowTarget) node->arrowTarget->SetIsActive(on);
}
}  // namespace

void QuestStepsController::Awake() {
  for (QuestSteps* node : steps) {
    // Init fills arrowTarget, so it has to run before Target.
    node->Init(this);
    Target(node, false);
  }
  if (!steps.empty()) Target(steps[0], true);
}

void QuestStepsController::Entered(QuestSteps* node) {
  // Entering the last node leaves the targets off.
  for (QuestSteps* each : steps) Target(each, false);
  for (size_t i = 0; i < steps.size(); ++i)
    if (steps[i] == node && i + 1 < steps.size()) Target(steps[i + 1], true);
}

}  // namespace Quorvane::Data::Levels
