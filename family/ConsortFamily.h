#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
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

namespace Quorvane::Family {

// Drives one companion (the mate or a baby): follows the player, attacks whatever the player has just hit,
// teleports back when left far behind and steers itself while swimming off the navigation mesh. Its fighting
// values come from SkillUpgrade. Hits never hurt it.
class ConsortFamily : public engine::Component, public Game::IDamagable {
 public:
  enum class State { Follow = 0, Attack = 1, Dead = 2, No = 3 };

  static constexpr float kCatchUpPeriod = 10;     // game seconds between catch-up checks
  static constexpr float kCatchUpDistance = 120;  // farther than this from the player: teleport
  static constexpr float kAttackPeriod = 1;       // game seconds between strikes
  static constexpr float kAttackStoppingDistance = 3;
  static constexpr float kSwimFollowDistance = 5;
  static constexpr float kSwimDelay = 2;
  static constexpr float kSwimTurnFactor = 0.01f;

  float maxHealth = 10;
  float health = 10;
  float damage = 1;
  float attackRangeDist = 3.8f;
  engine::AnimalAI* animalAI = nullptr;
  engine::Transform* playerTransform = nullptr;
  engine::NavMeshAgent* agent = nullptr;
  engine::Animal* animal = nullptr;
  engine::Ref<Game::PlayerAttackTrigger> playerAttackTrigger1, playerAttackTrigger2, playerAttackTrigger3,
      playerAttackTrigger4;
  State currentState = State::No;
  engine::Ref<Game::IDamagable> enemy;
  engine::RoutineId attackEnemyRoutine = 0;
  float attackRangeSqrDist = 0;
  float stoppingDisst = 0;
  float timerSwimKostil = 0;

  engine::Transform* Position() const override { return transform(); }
  bool IsDead() const override { return health <= 0; }
  // The damage is ignored: a companion is never worn down, it only enters Dead if already at 0.
  void GetHit(Game::IDamagable* damager, float damage) override;
  // Subscribed to the player's attack triggers: `target` is what the player has just hit.
  void FindEnemy(Game::IDamagable* target);
  void SetState(State state);
  void FollowPlayer();

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  engine::Routine AttackEnemy();
  engine::Routine CatchUp();
  bool AgentOnMesh() const;
  void StopAttackRoutine();
  void Subscribe(bool on);
  void SwimWithoutPath();
  bool subscribed_ = false;
};

}  // namespace Quorvane::Family
