/*
 * Fills the player's energy on contact, shows a popup ahead of the player, plays a sound and
 * switches its own object off.
 */
#include "quests/RestoreEnergy.h"

#include "engine/core/GameObject.h"
#include "game/Player.h"
#include "game/PopupController.h"
#include "quests/QuestTags.h"
#include "quests/QuestWorld.h"

namespace Quorvane::Data::Levels {

void RestoreEnergy::Awake() {
  if (!popup) popup = ScenePopups();
}

void RestoreEnergy::OnTriggerEnter(engine::Collider* other) {
  if (!IsPlayer(other) || !gameObject()->activeInHierarchy()) return;
  Game::Player* player = HubPlayer();
  // Leaving here keeps the object active, so the refill is not used up when there is no player to
  // fill.
  if (!player) return;
  player->SetEnergy(player->MaxEnergy());
  if (popup)
    popup->Show(player->transform()->position() + player->transform()->forward() * 4.f, Text("energyFill"),
                {0, 1, 1, 1}, 2, 0.7f);
  PlaySound("chpok");
  gameObject()->SetActive(false);
}

}  // namespace Quorvane::Data::Levels
