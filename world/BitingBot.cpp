#include "world/BitingBot.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "shared/SoundController.h"
#include "utils/Timer.h"

namespace Quorvane::Game {

void BitingBot::React(float sqrDistance) {
  if (sqrDistance < attackRangeSqrDist) {
    if (timerAttack && timerAttack->Ready()) {
      timerAttack->Reset();
      SetState(State::Attack);
    }
  } else {
    SetState(State::Pursue);
  }
}

void BitingBot::Enter(State state) {
  switch (state) {
    case State::Pursue:
      // A growl as it sets off, not again while it keeps after the same enemy.
      // (No dice: a growl never shifts the game's random sequence.)
      if (engine::Time::time() >= quietUntil_ && !soundOnPursue.empty())
        if (auto* sound = Sound::SoundController::Instance())
          sound->PlayAt(soundOnPursue.front(), transform()->position(), 1, 1);
      quietUntil_ = engine::Time::time() + kGrowlQuiet;
      MoveAgent(2 * speed);
      SetSpeedParameter();
      if (AgentUsable() && Enemy()) agent->SetDestination(Enemy()->Position()->position());
      break;
    case State::Attack:
      StopAgent();
      Attack(damage);
      if (Enemy()) LookAtFlat(Enemy()->Position()->position());
      if (animator) {
        animator->SetTrigger(animAttck);
        animator->SetInteger(animRandAttck, engine::Random::Range(0, 4));
        animator->SetFloat(animSpeed, 0);
      }
      SetState(State::Attacking);
      break;
    case State::Death:
      FireDeath();
      break;
    default:  // Idle, Move and the recovery are the shared machine's
      break;
  }
}

}  // namespace Quorvane::Game
