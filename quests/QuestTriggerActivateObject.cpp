/*
 * Shows the canvas panel when a player collider enters the trigger and hides it when one leaves; a
 * null canvas is ignored.
 */
#include "quests/QuestTriggerActivateObject.h"

#include "quests/QuestCanvasInstantiate.h"
#include "quests/QuestTags.h"

namespace Quorvane::Data::Levels {

void QuestTriggerActivateObject::OnTriggerEnter(engine::Collider* other) {
  if (IsPlayer(other) && canvas) canvas->ActivateCanvas(true);
}

void QuestTriggerActivateObject::OnTriggerExit(engine::Collider* other) {
  if (IsPlayer(other) && canvas) canvas->ActivateCanvas(false);
}

}  // namespace Quorvane::Data::Levels
