#pragma once
#include <cstdint>
#include <random>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}
namespace Quorvane::Game {
class AnimalBotBase;
class GameState;
class Player;
}  // namespace Quorvane::Game

namespace Quorvane::Autoplay {

// The bot's hands in the game scene. It reads what a player sees (its animal's health and heading, the
// animals, coins and food around it, the food buttons) and answers with the virtual stick and buttons:
// it leaves the home for the world, runs from animals that would beat it, goes for the most worthwhile
// thing in reach (a quest giver, the running quest's target), fights animals it can beat, eats when hurt,
// picks up food and coins, and gives up on what it cannot reach.
class HuntPilot {
 public:
  enum class Goal { None, Animal, Coin, Food, Quest, Wander, Flee, LeaveHome };

  explicit HuntPilot(std::uint64_t seed) : random_(seed) {}

  // One frame of play; `delta` is the frame's game time.
  void Step(Game::GameState& hub, float delta);
  // Lets go of the stick and the buttons (a window is up, or no game is running).
  void Release();

  Goal CurrentGoal() const { return goal_; }
  engine::GameObject* Target() const { return target_.Get(); }
  int attacks = 0;      // presses of the attack button
  int foodPresses = 0;  // presses of the eat or pick-up button
  int givenUp = 0;      // targets abandoned as unreachable

 private:
  struct Choice {
    Goal goal = Goal::None;
    engine::Ref<engine::GameObject> object;
    float cost = 1e9f;
  };

  void Choose(Game::GameState& hub, const Game::Player& player);
  void ConsiderAnimals(const Game::Player& player, const engine::Vector3& at, Choice& best) const;
  void ConsiderPickups(const Game::Player& player, const engine::Vector3& at, Choice& best) const;
  // A quest giver while no quest runs, else what the quest arrow points at.
  void ConsiderQuest(Game::GameState& hub, const Game::Player& player, const engine::Vector3& at, Choice& best) const;
  bool Ignored(const engine::GameObject* object) const;
  // The nearest animal after the player that it would beat, or null.
  static Game::AnimalBotBase* Threat(const Game::Player& player, const engine::Vector3& at);
  // A point a run's length from the threat, bent toward the middle of the world near its edge.
  // The home's exit when the player is in the home (it lies far from the world), else null.
  static engine::GameObject* HomeExit(const engine::Vector3& at);
  static engine::Vector3 AwayFrom(const engine::Vector3& at, const engine::Vector3& threat);
  // Whether the animal's bites would likely finish the player before the player finishes it.
  static bool TooDangerous(const Game::AnimalBotBase& animal, const Game::Player& player);
  void UseFoodButtons(Game::GameState& hub, const Game::Player& player);
  void UseQuestButtons();
  void Drive(const Game::Player& player, float delta);
  void Steer(const Game::Player& player, const engine::Vector3& target, float stopAt, bool hurry);
  bool NearPortal(const engine::Vector3& point) const;
  // The bearing to steer instead of `bearing` (to a target `distance` away) so as to pass the home portal.
  float AroundPortal(const Game::Player& player, float bearing, float distance) const;
  void Fight(const Game::Player& player, const Game::AnimalBotBase& animal);
  void WatchProgress(const Game::Player& player, float delta);
  // Whether the target being pursued, `distance` away, is not worth more time.
  bool Hopeless(float distance, float elapsed);
  void PickWanderPoint(const engine::Vector3& from);

  std::mt19937_64 random_;
  Goal goal_ = Goal::None;
  engine::Ref<engine::GameObject> target_;
  engine::Ref<engine::GameObject> homePortal_;
  engine::Vector3 wanderPoint_{0};
  float sinceChoice_ = 1e9f;
  float attackCooldown_ = 0;
  float foodCooldown_ = 0;
  float now_ = 0;  // game seconds this pilot has played
  // Progress toward the current target, checked every few seconds.
  float progressClock_ = 0;
  float bestDistance_ = 1e9f;
  float chaseClock_ = 0;  // seconds without getting nearer
  float closeClock_ = 0;  // seconds beside a pickup that stays
  float commandedVertical_ = 0;
  engine::Vector3 lastCheckedPosition_{0};
  float unstickUntil_ = 0;
  std::unordered_map<std::uint64_t, float> ignoredUntil_;  // object id -> game time
};

}  // namespace Quorvane::Autoplay
