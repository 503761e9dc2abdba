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
// it goes for the most worthwhile thing in reach, fights animals it can beat, eats when hurt, picks up
// food and coins, and gives up on what it cannot reach.
class HuntPilot {
 public:
  enum class Goal { None, Animal, Coin, Food, Wander };

  explicit HuntPilot(std::uint64_t seed) : random_(seed) {}

  // One frame of play; `delta` is the frame's game time.
  void Step(Game::GameState& hub, float delta);
  // Lets go of the stick and the buttons (a window is up, or no game is running).
  void Release();

  Goal CurrentGoal() const { return goal_; }
  int attacks = 0;      // presses of the attack button
  int foodPresses = 0;  // presses of the eat or pick-up button
  int givenUp = 0;      // targets abandoned as unreachable

 private:
  struct Choice {
    Goal goal = Goal::None;
    engine::Ref<engine::GameObject> object;
    float cost = 1e9f;
  };

  void Choose(const Game::Player& player);
  void ConsiderAnimals(const Game::Player& player, const engine::Vector3& at, Choice& best) const;
  void ConsiderPickups(const Game::Player& player, const engine::Vector3& at, Choice& best) const;
  bool Ignored(const engine::GameObject* object) const;
  // Whether the animal's bites would likely finish the player before the player finishes it.
  static bool TooDangerous(const Game::AnimalBotBase& animal, const Game::Player& player);
  void UseFoodButtons(Game::GameState& hub, const Game::Player& player);
  void Drive(const Game::Player& player, float delta);
  void Steer(const Game::Player& player, const engine::Vector3& target, float stopAt, bool hurry);
  void Fight(const Game::Player& player, const Game::AnimalBotBase& animal, float delta);
  void WatchProgress(const Game::Player& player, float delta);
  void PickWanderPoint(const engine::Vector3& from);

  std::mt19937_64 random_;
  Goal goal_ = Goal::None;
  engine::Ref<engine::GameObject> target_;
  engine::Vector3 wanderPoint_{0};
  float sinceChoice_ = 1e9f;
  float attackCooldown_ = 0;
  float foodCooldown_ = 0;
  float now_ = 0;  // game seconds this pilot has played
  // Progress toward the current target, checked every few seconds.
  float progressClock_ = 0;
  float bestDistance_ = 1e9f;
  float chaseClock_ = 0;  // seconds without getting nearer
  float commandedVertical_ = 0;
  engine::Vector3 lastCheckedPosition_{0};
  float unstickUntil_ = 0;
  std::unordered_map<std::uint64_t, float> ignoredUntil_;  // object id -> game time
};

}  // namespace Quorvane::Autoplay
