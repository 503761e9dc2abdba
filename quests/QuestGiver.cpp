/*
 * Asks the quest controller for an offer when the player enters the giver's trigger, and turns the
 * figure toward the player. SetActive records the state and passes it to the trigger, billboard
 * and glows, so an inactive giver makes no offers. The visibility callbacks stop the glow off
 * screen and restart it only for an active giver.
 */
#include "quests/QuestGiver.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/GameState.h"
#include "quests/QuestController.h"
#include "quests/QuestTags.h"

namespace Quorvane::Data::Levels {

void QuestGiver::Awake() {
  SetActive(true);
  // A controller set in the scene is kept; the hub's is just the fallback.
  if (!questController)
    if (auto* hub = Game::GameState::instance.Get()) questController = hub->questController;
}

void QuestGiver::SetActive(bool value) {
  active = value;
  ChangeActiveStatus(value);
}

void QuestGiver::ChangeActiveStatus(bool status) {
  if (questGiverTrigger) questGiverTrigger->SetEnabled(status);
  if (billBoard) billBoard->SetActive(status);
  if (glowFxParticles) glowFxParticles->gameObject()->SetActive(status);
  if (glowFxParticles2) glowFxParticles2->gameObject()->SetActive(status);
}

void QuestGiver::OnTriggerEnter(engine::Collider* other) {
  if (!IsPlayer(other)) return;
  if (questController) questController->PlayerNearQuestGiver(this);
  if (giverGuyTransform) {
    giverGuyTransform->LookAt(other->transform()->position());
    // Keeps only the turn about the vertical axis, so a player standing higher or lower does not
    // tilt the figure.
    giverGuyTransform->SetEulerAngles({0, giverGuyTransform->eulerAngles().y, 0});
  }
}

void QuestGiver::OnBecameVisible() {
  for (engine::ParticleSystem* glow : {glowFxParticles, glowFxParticles2})
    if (glow && active && !glow->isPlaying()) glow->Play();
}

void QuestGiver::OnBecameInvisible() {
  for (engine::ParticleSystem* glow : {glowFxParticles, glowFxParticles2})
    if (glow) glow->Stop();
}

}  // namespace Quorvane::Data::Levels
