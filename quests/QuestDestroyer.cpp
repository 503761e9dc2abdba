/*
 * On enable, hangs its object on the player's "Head" bone, or on the player's root if there is no
 * such bone, with no local offset or rotation.
 */
#include "quests/QuestDestroyer.h"

#include "engine/core/GameObject.h"
#include "game/Player.h"
#include "quests/QuestWorld.h"

namespace Quorvane::Data::Levels {

void QuestDestroyer::OnEnable() {
  Game::Player* player = HubPlayer();
  if (!player) return;
  engine::Transform* head = FindBone(player->transform(), "Head");
  transform()->SetParent(head ? head : player->transform(), false);
  transform()->SetLocalPosition(engine::Vector3(0));
  transform()->SetLocalRotation(engine::math::Identity());
}

}  // namespace Quorvane::Data::Levels
