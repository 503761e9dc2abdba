/*
 * Hitches the cart to the player's body through a joint while enabled. OnEnable holds that body
 * kinematic, moves the cart to the player's pose and connects the joint; ReleaseBody frees the
 * body one frame later, and OnDisable unhooks it.
 */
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
  auto* body = player->GetComponent<engine::Rigidbody>();
  if (!body) return;
  playerRb_ = body;
  body->SetIsKinematic(true);
  transform()->SetPositionAndRotation(player->transform()->position(), player->transform()->rotation());
  if (auto* own = GetComponent<engine::Rigidbody>()) {
    own->SetPosition(player->transform()->position());
    own->SetRotation(player->transform()->rotation());
  }
  if (joint) {
    // Automatic anchoring is turned off first, so that the joint uses connectedAnchor and not a
    // point it works out itself.
    joint->SetAutoConfigureConnectedAnchor(false);
    joint->SetConnectedAnchor(connectedAnchor);
    joint->SetConnectedBody(body);
  }
  StartCoroutine(ReleaseBody());
}

engine::Routine QuestCart::ReleaseBody() {
  co_await engine::NextFrame();
  if (engine::Rigidbody* body = playerRb_.Get()) body->SetIsKinematic(false);
}

void QuestCart::OnDisable() {
  engine::Rigidbody* body = playerRb_.Get();
  // With the handle empty, a release still pending or a second disable finds no body and does
  // nothing.
  playerRb_.Reset();
  if (!body) return;
  if (joint) joint->SetConnectedBody(nullptr);
  body->SetIsKinematic(false);  // in case the quest ended within the first frame
}

}  // namespace Quorvane::Data::Levels
