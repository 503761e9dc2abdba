#pragma once
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "shared/IDamagable.h"
#include "world/Bot.h"

namespace engine {
class Animator;
class NavMeshAgent;
class Renderer;
class Rigidbody;
}  // namespace engine
namespace Quorvane::Utils {
class Timer;
}

namespace Quorvane::Game {

class EatableBot;
class PopupController;

// What every wild animal shares: health with its change event, the template's stats, taking hits (damage
// popup, death with its rewards paid once), the bite, the wander-target search, the corpse time and being
// eaten. The kinds below decide each frame what to do with it.
//
// Life of an instance: made by the pool -> activated (health to maximum, no enemy) -> set up once (agent,
// animator, timer, prey component; the player becomes the enemy of a fresh instance only) -> states ->
// death on the killing hit -> prey for 20 s or until eaten -> back to the pool -> activated again.
class AnimalBotBase : public Bot, public IDamagable {
 public:
  static constexpr const char* ATTACK_SND = "Attack_snd";
  static constexpr float kCorpseTime = 20;
  static constexpr float kBiteCooldown = 2;
  static constexpr float kBiteSoundDelay = 0.8f;
  static constexpr int kKillScores = 15;
  static constexpr float kProbeHeight = 60;
  static constexpr float kProbeLength = 200;
  static constexpr int kDestinationTries = 6;
  // A wander target the animal has come no nearer to (by kHeadway) for this long is given up for another.
  static constexpr float kGiveUpAfter = 3;
  static constexpr float kHeadway = 0.5f;
  // An animal out of sight (farther than kSightDistance from the player and from its enemy, and more than
  // kViewMargin outside every camera's view) decides once every kFarThinkEvery frames instead of every frame, over the
  // time gathered since. The distance covers the widest pursuit of any species (14 m) with room to spare, so that
  // anything that can chase, bite or be bitten near the player, seen or behind the camera, is simulated in full.
  static constexpr float kSightDistance = 20;
  // And within this many metres of a camera's view, so that one coming into view is up to date when drawn.
  static constexpr float kViewMargin = 3;
  static constexpr int kFarThinkEvery = 4;

  // Raised whenever the current health is set; the bot's health bar listens.
  engine::Event<> HealthChanged;

  // From the template.
  int waterMask = 0;
  int groundMask = 1;
  float speed = 2;
  std::vector<std::string> soundOnGetHit;
  std::vector<std::string> soundOnDie;
  std::vector<std::string> soundOnPursue;
  int xp = 10;
  float damage = 1;
  float health = 10;
  float attackRangeDist = 2;
  float pursueRangeDist = 10;

  float currHealth = 0;
  Utils::Timer* timerAttack = nullptr;
  engine::NavMeshAgent* agent = nullptr;
  float attackRangeSqrDist = 0;
  float pursueRangeSqrDist = 0;
  engine::Animator* animator = nullptr;
  int animSpeed = 0, animDeath = 0, animAttck = 0, animRandAttck = 0;
  EatableBot* eatableBot = nullptr;
  int groundAndWaterMask = 0;

  virtual float CurrHealth() const { return currHealth; }
  // Stores the value, then raises HealthChanged.
  virtual void SetCurrHealth(float value);
  virtual float MaxHealth() const { return health; }
  virtual void SetMaxHealth(float value) { health = value; }
  void ChangedHealth() { HealthChanged.Invoke(); }

  void GetHit(IDamagable* damager, float damage) override;
  engine::Transform* Position() const override;
  bool IsDead() const override { return CurrHealth() <= 0; }
  bool Dead() const { return IsDead(); }

  // The carcass was eaten or picked up: stop everything and go back to the spawner at once.
  void Eaten();

  // What the bot chases, bites or flees from; reads as null once that object is gone.
  IDamagable* Enemy() const { return enemy.Get(); }
  void SetEnemy(IDamagable* value) { enemy = value; }

  // A random point on the navigation mesh up to `range` away whose ground probe lands on groundMask; after
  // kDestinationTries misses, the last mesh point found (it may lie over water, or be unreachable).
  engine::Vector3 FindNewDestination(float range);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  // Runs Think() this frame, or, for an animal out of sight, only every kFarThinkEvery frames.
  void Update() final;
  // The kind's decision for this frame.
  virtual void Think() = 0;
  // Scaled seconds since the last Think(): the frame's time, or the frames skipped out of sight with it.
  float ThinkDelta() const { return thinkDelta_; }
  // Whether someone could notice the animal: near the player or its enemy, or in or near a camera's view.
  bool WithinSight() const;

  // Where the kind takes its navigation agent from: the bot's object and its children, or the object only.
  virtual bool AgentFromChildren() const { return true; }
  // Called by a hit right after its damage popup and before the death test.
  virtual void OnHitTaken() {}
  // Enters the kind's own death state.
  virtual void EnterDeath() = 0;
  // The routine run after death: the corpse lies for kCorpseTime, then goes back to the spawner.
  virtual engine::Routine Death();

  bool AgentUsable() const;
  void StopAgent();
  void MoveAgent(float agentSpeed);
  void SetSpeedParameter();
  // The Idle and Move states every temperament shares: stand still; or walk at `speed`, picking a new
  // point within wanderRange once the current one is nearer than newTargetWithin, or once the animal has
  // made no headway toward it for kGiveUpAfter seconds (others in the way, a path ending at a ledge).
  void StandIdle();
  void Wander(float wanderRange, float newTargetWithin);
  void FireDeath();
  // Damage popup over the enemy, the hit itself, the bite sound a moment later.
  void Attack(float damage);
  void LookAtFlat(const engine::Vector3& target);
  PopupController* Popups() const;
  void PlayRandom(const std::vector<std::string>& sounds) const;
  static void Play(std::string_view sound);

  engine::Ref<IDamagable> enemy;

 private:
  engine::Routine BiteSound();
  void PayRewards();
  // Whether the walk toward the agent's destination has stalled, given the path length left.
  bool WanderStalled(float remaining);
  void SendToNewWanderTarget(float wanderRange);

  engine::Vector3 wanderTarget_{std::numeric_limits<float>::infinity()};
  float wanderClosest_ = std::numeric_limits<float>::infinity();
  float wanderStalledFor_ = 0;
  engine::Ref<engine::Renderer> renderer_;
  engine::Ref<engine::Rigidbody> body_;
  float sinceThought_ = 0;
  float thinkDelta_ = 0;
  int framesSinceThought_ = 0;
};

// Damage as a player reads it: the shortest decimal form ("2", "1.4").
std::string DamageText(float damage);

}  // namespace Quorvane::Game
