#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "world/QuestBotDistance.h"

namespace engine {
class Transform;
}

namespace Quorvane::Game {

// A wild animal of kind `Base` placed by a quest rather than a spawner: it stands still while the player is
// more than 30 units away (and for its first second), and vanishes one frame after its death instead of
// lying as prey. Its spawner is the scene's BotController, set by the quest, for its popups.
template <class Base>
class QuestBot : public Base {
 public:
  float initialSpeed = 0;
  engine::Transform* player = nullptr;

 protected:
  void OnEnable() override {
    Base::OnEnable();
    player = QuestBotDistance::FindPlayer();
    initialSpeed = this->speed;
    this->speed = 0;
    this->StartCoroutine(QuestBotDistance::ChangeSpeed(this, player, initialSpeed, this->speed));
  }
  void OnDisable() override {
    // The next activation starts again from the template's speed.
    this->speed = initialSpeed;
    Base::OnDisable();
  }
  engine::Routine Death() override { return QuestBotDistance::VanishNextFrame(this->gameObject()); }
};

}  // namespace Quorvane::Game
