#include "quests/QuestCart.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "game/Player.h"
#include "quests/QuestWorld.h"

namespace Quorvane::Data::Levels {

void QuestCart::OnEnable() {
  Game::Player* player = HubPlayer();
  if (!player) return;
  playerRb_ = player->GetComponent<engine::Rigidbody>();
  if (!playerRb_) return;
  playerRb_->SetIsKinematic(true);
  transform()->SetPositionAndRotation(player->transform()->position(), player->transform()->rotation());
  if (auto* body = GetComponent<engine::Rigidbody>()) {
    body->SetPosition(player->transform()->position());
    body->SetRotation(player->transform()->rotation());
  }
  if (joint) {
    joint->SetAutoConfigureConnectedAnchor(false);
    joint->SetConnectedAnchor(connectedAnchor);
    joint->SetConnectedBody(playerRb_);
  }
  StartCoroutine(ReleaseBody());
}

engine::Routine QuestCart::ReleaseBody() {
  co_await engine::NextFrame();
  if (playerRb_) playerRb_->SetIsKinematic(false);
}

void QuestCart::OnDisable() {
  if (!playerRb_) return;
  if (joint) joint->SetConnectedBody(nullptr);
  playerRb_->SetIsKinematic(false);  // in case the quest ended within the first frame
  playerRb_ = nullptr;
}

}  // namespace Quorvane::Data::Levels
