/*
 * Hands the player's entry into the exit volume to the linked teleport; other colliders are
 * ignored.
 */
#include "progression/home/OnLevelTeleportBack.h"

#include "progression/home/ImprovementObject.h"
#include "progression/home/OnLevelLoadTeleport.h"

namespace Quorvane::Data::Home {

void OnLevelTeleportBack::OnTriggerEnter(engine::Collider* other) {
  if (IsPlayerCollider(other) && teleport) teleport->TeleportBack();
}

}  // namespace Quorvane::Data::Home
