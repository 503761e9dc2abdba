/*
 * Picks the player's current foe and hands its transform to the follow camera each frame. Bites
 * arrive through the triggers' events, subscribed in Start, while hits taken are read from the
 * player. Both go through the same checks in current(), and when neither passes the camera's fight
 * target is cleared.
 */
#include "game/testworld/FightFocus.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/Player.h"
#include "game/PlayerAttackTrigger.h"
#include "game/testworld/FollowCamera.h"

namespace Quorvane::Game {

void FightFocus::Start() {
  for (PlayerAttackTrigger* trigger : triggers) {
    if (!trigger) continue;
    auto token = trigger->EnemyAttacked.Add([this](IDamagable* enemy) {
      bitten_ = enemy;
      bittenTime_ = engine::Time::time();
    });
    // Kept as a reference with its token, so OnDestroy can skip a trigger that is already gone.
    subscriptions_.emplace_back(trigger, token);
  }
}

void FightFocus::OnDestroy() {
  for (auto& [trigger, token] : subscriptions_)
    if (PlayerAttackTrigger* t = trigger.Get()) t->EnemyAttacked.Remove(token);
  subscriptions_.clear();
}

IDamagable* FightFocus::current() const {
  const float now = engine::Time::time();
  IDamagable* best = nullptr;
  float bestTime = -1e9f;
  auto consider = [&](IDamagable* foe, float when) {
    // The later exchange wins, and on a tie the bite, considered first, stays. At time 20 with a 5
    // second hold, a bite at 14 is dropped and a hit at 17 counts.
    if (!foe || foe->IsDead() || now - when > holdSeconds || when <= bestTime) return;
    engine::Transform* at = foe->Position();
    Player* me = player.Get();
    if (!at || !me || glm::length(at->position() - me->transform()->position()) > range) return;
    best = foe, bestTime = when;
  };
  consider(bitten_.Get(), bittenTime_);
  if (Player* me = player.Get()) consider(me->lastAttacker.Get(), me->lastAttackedTime);
  return best;
}

void FightFocus::Update() {
  FollowCamera* camera = followCamera.Get();
  if (!camera) return;
  IDamagable* foe = current();
  camera->fightTarget = foe ? foe->Position() : nullptr;
}

}  // namespace Quorvane::Game
