/*
 * Counts a quest item when a destroyer's trigger touches it, then throws it and hides it after a
 * delay. The handler sets destroyed once the throw is done, and from then on further touches are
 * ignored. Vanish runs as a coroutine, which OnDisable stops.
 */
#include "quests/QuestDestroyItem.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameState.h"
#include "game/PopupController.h"
#include "quests/IArrowTarget.h"
#include "quests/QuestTags.h"
#include "quests/QuestWorld.h"

namespace Quorvane::Data::Levels {

void QuestDestroyItem::Awake() {
  destroyed = false;
  if (!popupController) popupController = ScenePopups();
}

void QuestDestroyItem::OnTriggerEnter(engine::Collider* other) {
  if (!IsDestroyer(other) || destroyed) return;
  if (auto* target = GetComponent<IArrowTarget>()) target->SetIsActive(false);
  if (showPopup && popupController) popupController->Show(transform()->position(), "+1", popupColor, 2, 0);
  if (auto* hub = Hub()) hub->GotItem(itemName);
  PlaySound(soundOnCollect);

  auto* body = GetComponent<engine::Rigidbody>();
  // The throw needs a rigidbody, so an item that was placed without one gets it here.
  if (!body) body = gameObject()->AddComponent<engine::Rigidbody>();
  // The throw aims 2 units above the other collider's position. A zero offset gets no force,
  // because it has no direction to normalize.
  const engine::Vector3 toward = other->transform()->position() + engine::math::Up * 2.f - transform()->position();
  if (glm::length(toward) > 0) body->AddForce(glm::normalize(toward) * kThrowImpulse, engine::ForceMode::Impulse);
  destroyed = true;
  StartCoroutine(Vanish());
}

engine::Routine QuestDestroyItem::Vanish() {
  co_await engine::WaitSeconds(kVanishDelay);
  if (GetComponent<engine::Rigidbody>()) gameObject()->SetActive(false);
}

}  // namespace Quorvane::Data::Levels
