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
// player, and withdraws when the animal leaves the world. While the animal lives, its carcass volume stays out
// of the physics world (a herd's worth of them would be tracked every physics step for nothing).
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
  void FixedUpdate() override;

 private:
  // Physics steps after death within which the volume's own trigger must confirm a player found by query.
  static constexpr int kConfirmSteps = 2;

  void SetReach(bool enabled);
  // Whether a collider of the player lies within the carcass volume now, as its trigger would report.
  bool PlayerWithinReach() const;

  int confirmStepsLeft_ = 0;
};

}  // namespace Quorvane::Game
