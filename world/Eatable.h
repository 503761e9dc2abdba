#pragma once
#include "engine/core/Routine.h"
#include "world/Bot.h"
#include "world/IEatable.h"

namespace engine {
class Collider;
}

namespace Quorvane::Game {

// A piece of food lying in the world, handed out by a spawner. The player's reach is its trigger volume;
// eating plays the player's eating action and the piece vanishes on the frame the action begins.
class Eatable : public Bot, public IEatable {
 public:
  static constexpr const char* TAG = "Player";
  static constexpr int kEatingAction = 2;

  // Refused while the player is in a jump: the piece stays where it is.
  void Eaten() override;

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

 protected:
  // A listed piece that leaves the world uneaten withdraws, so the buttons never act on a pooled piece.
  void OnDisable() override;

 private:
  engine::Routine Eating();
};

// Whether a collider belongs to the player: its tag contains "Player".
bool IsPlayerCollider(const engine::Collider* other);

}  // namespace Quorvane::Game
