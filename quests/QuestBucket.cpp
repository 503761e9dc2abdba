/*
 * Hangs the bucket from the player's Spine2 bone, or from the player's own transform if that bone
 * is not found.
 */
#include "quests/QuestBucket.h"

#include "engine/core/GameObject.h"
#include "game/Player.h"
#include "quests/QuestWorld.h"

namespace Quorvane::Data::Levels {

void QuestBucket::OnEnable() {
  Game::Player* player = HubPlayer();
  if (!player) return;
  playerTr = player->transform();
  engine::Transform* spine = FindBone(playerTr, "Spine2");
  transform()->SetParent(spine ? spine : playerTr, false);
  transform()->SetLocalPosition({0, -0.164f, 0});
  transform()->SetEulerAngles({0, -90, 0});
}

void QuestBucket::Update() {
  // Copies only the player's yaw each frame, which cancels the tilt the bone would pass on.
  if (playerTr) transform()->SetEulerAngles({0, playerTr->eulerAngles().y, 0});
}

}  // namespace Quorvane::Data::Levels
