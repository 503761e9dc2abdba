/*
 * Offers a piece of food to the scene's FoodController while the player's collider is in its
 * trigger, and withdraws it on exit or when disabled. Eaten starts the player's action and then
 * the Eating routine, which repeats the request each frame until the animal's state carries the
 * "Action" tag. The piece then goes back to its spawner.
 */
#include "world/Eatable.h"

#include "engine/animal/Animal.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/GameState.h"
#include "game/Player.h"
#include "world/FoodController.h"
#include "world/Spawner.h"

namespace Quorvane::Game {

namespace {
FoodController* SceneFoodController() {
  GameState* hub = GameState::instance.Get();
  return hub ? hub->foodController : nullptr;
}

engine::Animal* PlayerAnimal() {
  GameState* hub = GameState::instance.Get();
  return hub && hub->player ? hub->player->playerAnimal : nullptr;
}
}  // namespace

bool IsPlayerCollider(const engine::Collider* other) {
  return other && other->tag().find(Eatable::TAG) != std::string::npos;
}

void Eatable::OnTriggerEnter(engine::Collider* other) {
  if (!IsPlayerCollider(other)) return;
  if (FoodController* food = SceneFoodController()) food->FoodFound(this);
}

void Eatable::OnTriggerExit(engine::Collider* other) {
  if (!IsPlayerCollider(other)) return;
  if (FoodController* food = SceneFoodController()) food->FoodLost(this);
}

void Eatable::OnDisable() {
  if (FoodController* food = SceneFoodController()) food->FoodLost(this);
}

void Eatable::Eaten() {
  engine::Animal* animal = PlayerAnimal();
  // A refusal starts no routine, so eating can simply be tried again.
  if (!animal || animal->CurrentStateHasTag("Jump")) return;
  animal->actionID = kEatingAction;
  animal->StartAction(kEatingAction);
  StartCoroutine(Eating());
}

engine::Routine Eatable::Eating() {
  while (true) {
    engine::Animal* animal = PlayerAnimal();
    // Tested before the request is raised, so the frame that finds the action running clears it. A
    // missing animal also ends the wait, and the piece is still returned.
    if (!animal || animal->CurrentStateHasTag("Action")) {
      if (animal) {
        animal->Action = false;
        animal->actionID = -1;
      }
      if (spawner) spawner->ReturnInPull(this);
      co_return;
    }
    animal->Action = true;
    animal->actionID = kEatingAction;
    co_await engine::NextFrame();
  }
}

}  // namespace Quorvane::Game
