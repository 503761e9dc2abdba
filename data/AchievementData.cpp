#include "data/AchievementData.h"

#include <map>

#include "data/ContentFile.h"
#include "progression/achievements/AchievementKinds.h"

namespace Quorvane::Data::Achievement {
namespace {

const std::map<std::string, AchievementKind, std::less<>> kKinds = {
    {"BabyGrowsUp", AchievementKind::BabyGrowsUp},
    {"BabyMake", AchievementKind::BabyMake},
    {"FoodCount", AchievementKind::FoodCount},
    {"GoldCount", AchievementKind::GoldCount},
    {"HatBought", AchievementKind::HatBought},
    {"HomeImprovement", AchievementKind::HomeImprovement},
    {"Killed", AchievementKind::Killed},
    {"PlayerDeath", AchievementKind::PlayerDeath},
    {"PlayerGetLevel", AchievementKind::PlayerGetLevel},
    {"SkinBought", AchievementKind::SkinBought}};

}  // namespace

void AchievementData::LoadContent(const Data::ContentNode& content) {
  achievementTutorialFinished = content.Bool("achievementTutorialFinished");
  achievements.clear();
  for (const auto& n : content.Array("achievements")) {
    const std::string kind = n.String("kind");
    auto it = kKinds.find(kind);
    if (it == kKinds.end())
      throw Data::ContentError(n.File() + ": key '" + n.Path() + ".kind' names no achievement kind: " + kind);
    auto a = MakeAchievement(it->second);
    a->sprite = n.String("sprite");
    a->achievementName = n.String("achievementName");
    a->description = n.String("description");
    a->reward = n.Int("reward");
    a->needAchievementVal = n.Int("needAchievementVal");
    if (auto* killed = dynamic_cast<AchievementKilled*>(a.get())) {
      killed->needSpecialName = n.Bool("needSpecialName");
      killed->specialName = n.OptionalString("specialName");
    }
    achievements.push_back(std::move(a));
  }
}

void AchievementData::StartListen(Game::GameState* state) {
  for (auto& a : achievements)
    if (!a->acquired && a->achievementVal < a->needAchievementVal) a->Listen(state);
}

void AchievementData::StopListen() {
  for (auto& a : achievements) a->Unlisten();
}

void Achievement::CheckCompleted() {
  if (achievementVal >= needAchievementVal && !completed) {
    AchievementAchieved();
    completed = true;
  }
}

std::unique_ptr<Achievement> MakeAchievement(AchievementKind kind) {
  switch (kind) {
    case AchievementKind::BabyGrowsUp:
      return std::make_unique<AchievementBabyGrowsUp>();
    case AchievementKind::BabyMake:
      return std::make_unique<AchievementBabyMake>();
    case AchievementKind::FoodCount:
      return std::make_unique<AchievementFoodCount>();
    case AchievementKind::GoldCount:
      return std::make_unique<AchievementGoldCount>();
    case AchievementKind::HatBought:
      return std::make_unique<AchievementHatBought>();
    case AchievementKind::HomeImprovement:
      return std::make_unique<AchievementHomeImprovement>();
    case AchievementKind::Killed:
      return std::make_unique<AchievementKilled>();
    case AchievementKind::PlayerDeath:
      return std::make_unique<AchievementPlayerDeath>();
    case AchievementKind::PlayerGetLevel:
      return std::make_unique<AchievementPlayerGetLevel>();
    case AchievementKind::SkinBought:
      return std::make_unique<AchievementSkinBought>();
  }
  return nullptr;
}

}  // namespace Quorvane::Data::Achievement
