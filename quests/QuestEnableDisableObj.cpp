/*
 * Hides the objects found by name on enable. On disable it shows those same objects again,
 * skipping any that are gone or being destroyed.
 */
#include "quests/QuestEnableDisableObj.h"

namespace Quorvane::Data::Levels {

void QuestEnableDisableObj::OnEnable() {
  disabledObjs.assign(disableForMission.size(), nullptr);
  for (size_t i = 0; i < disableForMission.size(); ++i)
    if (engine::GameObject* object = engine::GameObject::Find(disableForMission[i])) {
      object->SetActive(false);
      disabledObjs[i] = object;
    }
}

void QuestEnableDisableObj::OnDisable() {
  for (const auto& object : disabledObjs)
    if (engine::GameObject* live = object.Get(); live && !live->IsBeingDestroyed()) live->SetActive(true);
  disabledObjs.clear();
}

}  // namespace Quorvane::Data::Levels
