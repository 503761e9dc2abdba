/*
 * Handles the player's touch on an item: popup, report to the hub, sound, then hiding the object.
 */
#include "quests/QuestCollectItem.h"

#include "engine/core/GameObject.h"
#include "game/GameState.h"
#include "game/PopupController.h"
#include "quests/IArrowTarget.h"
#include "quests/QuestTags.h"
#include "quests/QuestWorld.h"

namespace Quorvane::Data::Levels {

void QuestCollectItem::Awake() {
  if (!popupController) popupController = ScenePopups();
}

void QuestCollectItem::OnTriggerEnter(engine::Collider* other) {
  // A further contact reported after the item was hidden must not count it twice.
  if (!IsPlayer(other) || !gameObject()->activeInHierarchy()) return;
  // Switched off before the hub is told, so the arrow's next pick passes over this item.
  if (auto* target = GetComponent<IArrowTarget>()) target->SetIsActive(false);
  if (popupController)
    popupController->Show(transform()->position(), localized ? Text(popupString) : popupString, popupColor, 2, 0);
  if (auto* hub = Hub()) hub->GotItem(itemName);
  PlaySound(soundOnCollect);
  gameObject()->SetActive(false);
}

}  // namespace Quorvane::Data::Levels
