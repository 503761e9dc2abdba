#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "shared/IDamagable.h"

namespace engine {
class Animal;
class AnimalAI;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace Quorvane::Game {
class PlayerAttackTrigger;
}

namespace Quorvane::Data::Levels {

// A quest companion: follows the player, attacks whatever the player hits, and cannot be hurt. It keeps
// up by jumping next to the player when it falls more than 120 units behind.
class QuestBotFollower : public engine::Component, public Game::IDamagable {
 public:
  enum class State { Follow = 0, Attack = 1, Dead = 2, No = 3 };

  float maxHealth = 10;
  float health = 10;
  float damage = 1;
  float attackRangeDist = 4;
  engine::AnimalAI* animalAI = nullptr;
  engine::Transform* playerTransform = nullptr;
  engine::NavMeshAgent* agent = nullptr;
  engine::Animal* animal = nullptr;
  engine::Ref<Game::PlayerAttackTrigger> playerAttackTrigger1;
  engine::Ref<Game::PlayerAttackTrigger> playerAttackTrigger2;
  engine::Ref<Game::PlayerAttackTrigger> playerAttackTrigger3;
  engine::Ref<Game::PlayerAttackTrigger> playerAttackTrigger4;
  State currentState = State::No;
  engine::Ref<Game::IDamagable> enemy;
  engine::RoutineId attackEnemyRoutine = 0;
  float attackRangeSqrDist = 0;

  static constexpr float kTeleportDistance = 120;
  static constexpr float kTeleportPeriod = 10;

  void SetState(State state);
  void FindEnemy(Game::IDamagable* enemy);
  void FollowPlayer();
  void Teleport();
  engine::Routine GetCloserAndAttack();
  engine::Routine GoToPlayer();

  void GetHit(Game::IDamagable* damager, float damage) override;
  engine::Transform* Position() const override { return transform(); }
  bool IsDead() const override { return health <= 0; }

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  bool AgentReady() const;
  void ListenToTriggers(bool on);
  // Handles to the volumes listened to: the player may be gone first when the scene is torn down.
  std::vector<engine::Ref<Game::PlayerAttackTrigger>> listened_;
};

}  // namespace Quorvane::Data::Levels
