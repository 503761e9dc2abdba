/*
 * Turns the player's touch into a pickup: the trigger marks the item used, runs the subclass's
 * Interract, then hands the object to its controller if that still exists. ShowPopup and PlaySound
 * are there for the subclass's effect.
 */
#include "world/InterractibleItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "game/PopupController.h"
#include "shared/SoundController.h"
#include "world/Eatable.h"
#include "world/ItemController.h"

namespace Quorvane::Game {

void InterractibleItem::OnTriggerEnter(engine::Collider* other) {
  if (used || !IsPlayerCollider(other)) return;
  // Set before the effect, so a contact raised during Interract is already refused.
  used = true;
  Interract();
  if (itemController) itemController->ReturnInPull(gameObject());
}

void InterractibleItem::ShowPopup(const std::string& text, const engine::Color& color) const {
  if (itemController && itemController->popup) itemController->popup->Show(transform()->position(), text, color, 2, 0);
}

void InterractibleItem::PlaySound() {
  float volume = engine::Random::Range(0.8f, 1.2f);
  float pitch = engine::Random::Range(0.8f, 1.2f);
  if (auto* sound = Sound::SoundController::Instance()) sound->Play("coin", volume, pitch);
}

}  // namespace Quorvane::Game
