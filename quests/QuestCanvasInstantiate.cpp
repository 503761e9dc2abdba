/*
 * Drives a panel whose button drops an object near the player. Awake labels and wires the button
 * and then hides the panel until ActivateCanvas shows it; each press runs Place, which looks for
 * ground, creates the templates there and reports itemName to the hub.
 */
#include "quests/QuestCanvasInstantiate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameState.h"
#include "game/Player.h"
#include "quests/QuestWorld.h"

namespace Quorvane::Data::Levels {

namespace {
engine::Quaternion RandomYaw() { return engine::math::Euler({0, engine::Random::Range(0.f, 180.f), 0}); }
}  // namespace

void QuestCanvasInstantiate::Awake() {
  if (buttonText) buttonText->SetText(Text(localizationText));
  if (!player)
    if (auto* p = HubPlayer()) player = p->transform();
  if (button) {
    // Clears earlier listeners first, so one press places once.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] { Place(); });
  }
  gameObject()->SetActive(false);
}

void QuestCanvasInstantiate::ActivateCanvas(bool activate) { gameObject()->SetActive(activate); }

void QuestCanvasInstantiate::Place() {
  if (!player) return;
  const float r = engine::Random::Range(-1.f, 1.f);
  // Pushes the offset at least half a unit to either side, so the object does not land straight
  // ahead: 0.4 becomes 0.9 and -0.2 becomes -0.7.
  const float sideways = r > 0 ? r + 0.5f : r - 0.5f;
  const engine::Vector3 up = engine::math::Up;
  const engine::Vector3 origin =
      player->position() + player->forward() + player->right() * sideways - up * 0.2f + up * 2.f;
  // The ray starts 1.8 units above the player's position and reaches 20 down, so it finds ground
  // up to 18.2 below.
  auto hit = engine::Physics::Raycast(origin, -up, 20, mask);
  if (hit) {
    if (!instantiateObj.empty()) engine::Templates::Instantiate(instantiateObj, hit->point, RandomYaw());
    if (!instantiateRandomObj.empty()) {
      const int pick = engine::Random::Range(0, static_cast<int>(instantiateRandomObj.size()));
      engine::Templates::Instantiate(instantiateRandomObj[static_cast<size_t>(pick)], hit->point, RandomYaw());
    }
  } else if (!instantiateObj.empty()) {
    return;  // nothing placed, nothing counted
  }
  if (auto* hub = Hub()) hub->GotItem(itemName);
  PlaySound(soundOnInstantiate);
}

}  // namespace Quorvane::Data::Levels
