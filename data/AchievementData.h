#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace Quorvane::Data {
class ContentNode;
}

namespace Quorvane::Data::Achievement {

// What an achievement counts.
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

// One achievement: its target, reward and saved progress. The kinds give it behaviour.
class Achievement {
 public:
  Achievement() = default;
  Achievement(const Achievement&) = delete;
  Achievement& operator=(const Achievement&) = delete;
  virtual ~Achievement() = default;

  engine::Event<Achievement*> Achieved;
  AchievementKind kind = AchievementKind::GoldCount;
  std::string sprite;
  std::string achievementName;  // localization key of the title
  std::string description;
  int32_t reward = 0;
  int32_t needAchievementVal = 0;
  int32_t achievementVal = 0;
  bool acquired = false;
  bool completed = false;
  // Killed only: count only kills of the animal with exactly this name.
  bool needSpecialName = false;
  std::string specialName;
};

class AchievementData {
 public:
  void LoadContent(const Data::ContentNode& content);

  bool achievementTutorialFinished = false;
  std::vector<std::unique_ptr<Achievement>> achievements;
};

}  // namespace Quorvane::Data::Achievement
