#include "quests/QuestBaloon.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "game/Player.h"
#include "quests/QuestWorld.h"

namespace Quorvane::Data::Levels {

void QuestBaloon::OnEnable() {
  Game::Player* player = HubPlayer();
  if (!player) return;
  playerRb = player->GetComponent<engine::Rigidbody>();
  if (!playerRb) return;
  playerRb->SetIsKinematic(true);
  playerInitialMass = playerRb->mass();
  playerRb->SetMass(kLiftedMass);
  body_ = playerRb;
  tongueTr = FindBone(player->transform(), "Tongue");
  if (!tongueTr) tongueTr = player->transform();
  transform()->SetPosition(tongueTr->position() + engine::math::Up);
  if (joint) joint->SetConnectedBody(playerRb);
  StartCoroutine(ReleaseBody());
}

// One frame kinematic, so the joint takes the body where it stands; then the player hangs from it.
engine::Routine QuestBaloon::ReleaseBody() {
  co_await engine::NextFrame();
  if (engine::Rigidbody* body = body_.Get()) body->SetIsKinematic(false);
}

void QuestBaloon::Update() {
  if (!line || !lineStart || !tongueTr) return;
  line->SetPositionCount(2);
  line->SetPosition(0, lineStart->position());
  line->SetPosition(1, tongueTr->position());
}

void QuestBaloon::OnDisable() {
  engine::Rigidbody* body = body_.Get();
  body_.Reset();
  if (!body) return;
  if (joint) joint->SetConnectedBody(nullptr);
  body->SetMass(playerInitialMass);
  body->SetIsKinematic(false);  // in case the quest ended before the body was let go
}

}  // namespace Quorvane::Data::Levels
