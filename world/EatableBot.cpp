#include "world/EatableBot.h"

#include "game/GameState.h"
#include "world/AnimalBot.h"
#include "world/AnimalBotCoward.h"
#include "world/AnimalBotPeasful.h"
#include "world/Eatable.h"
#include "world/FoodController.h"

namespace Quorvane::Game {

namespace {
FoodController* SceneFoodController() {
  GameState* hub = GameState::instance.Get();
  return hub ? hub->foodController : nullptr;
}
}  // namespace

void EatableBot::Eaten() {
  if (anBot) {
    anBot->Eaten();
  } else if (cowBot) {
    cowBot->Eaten();
  } else if (peBot) {
    peBot->Eaten();
  }
}

void EatableBot::Dead() {
  dead = true;
  if (playerInTrigger)
    if (FoodController* food = SceneFoodController()) food->FoodFound(this);
}

void EatableBot::OnTriggerEnter(engine::Collider* other) {
  if (!IsPlayerCollider(other)) return;
  playerInTrigger = true;
  if (dead)
    if (FoodController* food = SceneFoodController()) food->FoodFound(this);
}

void EatableBot::OnTriggerExit(engine::Collider* other) {
  if (!IsPlayerCollider(other)) return;
  playerInTrigger = false;
  if (dead)
    if (FoodController* food = SceneFoodController()) food->FoodLost(this);
}

void EatableBot::OnEnable() {
  dead = false;
  playerInTrigger = false;
}

void EatableBot::OnDisable() {
  if (FoodController* food = SceneFoodController()) food->FoodLost(this);
  playerInTrigger = false;
}

}  // namespace Quorvane::Game
