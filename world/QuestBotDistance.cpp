/*
 * Holds a quest animal still by distance and removes it after death. ChangeSpeed writes to its
 * caller's speed at each check that has a player, and VanishNextFrame deactivates the object.
 */
#include "world/QuestBotDistance.h"

#include "engine/core/GameObject.h"
#include "game/GameState.h"
#include "game/Player.h"

namespace Quorvane::Game::QuestBotDistance {

engine::Transform* FindPlayer() {
  if (GameState* hub = GameState::instance.Get(); hub && hub->player) return hub->player->transform();
  if (engine::GameObject* tagged = engine::GameObject::FindWithTag("Player")) return tagged->transform();
  return nullptr;
}

// Both speeds are references used again after each wait, so they must outlive the routine;
// QuestBot passes its own members.
engine::Routine ChangeSpeed(engine::Component* owner, engine::Transform* player, const float& initialSpeed,
                            float& speed) {
  co_await engine::WaitSeconds(kCheckPeriod);
  while (owner->gameObject()->activeInHierarchy()) {
    if (player) {
      float distance = engine::math::Distance(player->position(), owner->transform()->position());
      speed = distance > kStandStillBeyond ? 0.f : initialSpeed;
    }
    co_await engine::WaitSeconds(kCheckPeriod);
  }
}

engine::Routine VanishNextFrame(engine::GameObject* animal) {
  co_await engine::NextFrame();
  animal->SetActive(false);
}

}  // namespace Quorvane::Game::QuestBotDistance
