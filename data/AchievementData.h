#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace Quorvane::Data {
class ContentNode;
}
namespace Quorvane::Game {
class GameState;
}

namespace Quorvane::Data::Achievement {

// What an achievement counts; each value has its own class (progression/achievements/).
enum class AchievementKind {
  BabyGrowsUp,
  BabyMake,
  FoodCount,
  GoldCount,
  HatBought,
  HomeImprovement,
  Killed,
  PlayerDeath,
  PlayerGetLevel,
  SkinBought
};

// One achievement: its target, reward and saved progress. The kinds say what it counts: each listens to
// one source from Listen until Unlisten.
class Achievement {
 public:
  explicit Achievement(AchievementKind kind) : kind(kind) {}
  Achievement(const Achievement&) = delete;
  Achievement& operator=(const Achievement&) = delete;
  virtual ~Achievement() = default;

  // Reads the fields only this kind has from its entry of the achievement content.
  virtual void LoadKindFields(const Data::ContentNode& entry) {}
  // Starts counting; `state` is the game scene's hub. Listening again first stops the old subscription.
  virtual void Listen(Game::GameState* state) = 0;
  // Stops counting; safe to call when not listening and after the hub is gone.
  virtual void Unlisten() = 0;

  // Raises Achieved with this achievement. Reached before anyone listens (a level already reached when
  // the game scene's hub starts, ahead of the achievement screen), it is kept for the first listener.
  void AchievementAchieved() {
    if (Achieved.HasSubscribers())
      Achieved.Invoke(this);
    else
      unannounced_ = true;
  }
  // True once for an achievement reached while nobody listened; the listener announces it then.
  bool TakeUnannounced() { return std::exchange(unannounced_, false); }

  // Raised once, when the value first reaches the target.
  engine::Event<Achievement*> Achieved;
  const AchievementKind kind;
  std::string sprite;
  std::string achievementName;  // localization key of the title
  std::string description;
  int32_t reward = 0;
  int32_t needAchievementVal = 0;
  int32_t achievementVal = 0;
  bool acquired = false;
  bool completed = false;

 protected:
  // After every notification: announce once when the value has reached the target.
  void CheckCompleted();

 private:
  bool unannounced_ = false;
};

class AchievementData {
 public:
  void LoadContent(const Data::ContentNode& content);

  // Called when the hub starts: every achievement neither claimed nor already at its target listens.
  void StartListen(Game::GameState* state);
  // Called when the hub is disabled: every achievement stops listening.
  void StopListen();

  // Kept in the save file; nothing reads it.
  bool achievementTutorialFinished = false;
  std::vector<std::unique_ptr<Achievement>> achievements;
};

// Makes a new achievement of a kind, with empty fields. The kinds live above the data (progression/), which
// hands its maker over at start-up, before any achievement content loads (RegisterAchievementKinds).
using AchievementMaker = std::unique_ptr<Achievement> (*)(AchievementKind kind);
void SetAchievementMaker(AchievementMaker maker);

}  // namespace Quorvane::Data::Achievement
