#pragma once
#include "engine/core/Component.h"
#include "world/IEatable.h"

namespace engine {
class Collider;
}

namespace Quorvane::Game {

class AnimalBot;
class AnimalBotCoward;
class AnimalBotPeasful;

// The carcass of an animal: a trigger volume on a child of the animal bot. It is food only once the animal
// has died; it becomes food when the player walks up to the dead animal or when the animal dies beside the
// player, and withdraws when the animal leaves the world.
class EatableBot : public engine::Component, public IEatable {
 public:
  static constexpr const char* TAG = "Player";

  // The template sets the one that matches its animal (quest variants fit the field of their base kind).
  AnimalBot* anBot = nullptr;
  AnimalBotCoward* cowBot = nullptr;
  AnimalBotPeasful* peBot = nullptr;
  bool dead = false;
  bool playerInTrigger = false;

  // Gives the animal back to its spawner at once.
  void Eaten() override;
  // Called by the animal when it dies.
  void Dead();

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Quorvane::Game
