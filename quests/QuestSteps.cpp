/*
 * Paints a trail node's footprints in the start colour on Init and in the entered colour when the
 * player steps on it, after telling the trail controller.
 */
#include "quests/QuestSteps.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "quests/IArrowTarget.h"
#include "quests/QuestStepsController.h"
#include "quests/QuestTags.h"

namespace Quorvane::Data::Levels {

void QuestSteps::Init(QuestStepsController* owner) {
  controller = owner;
  // Stays null when the object has no arrow target; the controller checks for that.
  arrowTarget = GetComponent<IArrowTarget>();
  Paint(startColor);
}

void QuestSteps::OnTriggerEnter(engine::Collider* other) {
  if (!IsPlayer(other)) return;
  if (controller) controller->Entered(this);
  Paint(enteredColor);
}

void QuestSteps::Paint(const engine::Color& colour) {
  for (engine::Renderer* footprint : steps)
    if (footprint)
      if (engine::Material* m = footprint->material()) m->SetColor(colour);
}

}  // namespace Quorvane::Data::Levels
