/*
 * Turns a dead animal into food. Its reach volume is off from activation until Dead switches it on
 * and asks the physics world whether the player is already there; trigger events keep that answer
 * current afterwards. FixedUpdate gives the trigger kConfirmSteps steps to bear out the query.
 * Eaten is passed on to whichever animal component is set.
 */
#include "world/EatableBot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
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
  SetReach(true);
  // The volume joins the physics world at the next step; a player already beside the body finds it now.
  if (!playerInTrigger) playerInTrigger = PlayerWithinReach();
  confirmStepsLeft_ = kConfirmSteps;
  if (playerInTrigger)
    if (FoodController* food = SceneFoodController()) food->FoodFound(this);
}

void EatableBot::OnTriggerEnter(engine::Collider* other) {
  if (!IsPlayerCollider(other)) return;
  playerInTrigger = true;
  // The trigger has now seen the player, so its exit event can be relied on and the countdown
  // ends.
  confirmStepsLeft_ = 0;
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
  // A pooled body may still carry the marks of its last death.
  dead = false;
  confirmStepsLeft_ = 0;
  playerInTrigger = false;
  SetReach(false);
}

// Until the volume's trigger has spoken, a player found by the query at death who has since walked off
// gets no exit from it: withdraw the food here instead.
void EatableBot::FixedUpdate() {
  // A count of 2 drops to 1 and returns, then reaches 0 on the next step and goes on to the check;
  // after that it rests at 0.
  if (confirmStepsLeft_ == 0 || --confirmStepsLeft_ > 0) return;
  if (!playerInTrigger) return;
  playerInTrigger = false;
  if (FoodController* food = SceneFoodController()) food->FoodLost(this);
}

void EatableBot::SetReach(bool enabled) {
  if (auto* reach = GetComponent<engine::SphereCollider>(); reach && reach->enabled() != enabled)
    reach->SetEnabled(enabled);
}

bool EatableBot::PlayerWithinReach() const {
  const auto* reach = GetComponent<engine::SphereCollider>();
  if (!reach) return false;
  const engine::Transform* t = transform();
  const int layer = gameObject()->layer();
  int seenLayers = 0;
  // Collects the layers this object's layer collides with, so the query finds no player the
  // trigger would ignore. If only layers 0 and 3 collide, the mask is 1 + 8 = 9.
  for (int other = 0; other < 32; ++other)
    if (!engine::Physics::GetIgnoreLayerCollision(layer, other)) seenLayers |= 1 << other;
  const float radius = reach->WorldShape(t->lossyScale()).radius;
  for (engine::Collider* c :
       engine::Physics::OverlapSphere(t->TransformPoint(reach->center()), radius, seenLayers, true))
    if (IsPlayerCollider(c)) return true;
  return false;
}

void EatableBot::OnDisable() {
  // Sent even if this body was never offered, so FoodLost has to accept food it does not hold.
  if (FoodController* food = SceneFoodController()) food->FoodLost(this);
  playerInTrigger = false;
}

}  // namespace Quorvane::Game
