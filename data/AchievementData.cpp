#include "data/AchievementData.h"

#include <map>

#include "data/ContentFile.h"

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
    auto a = std::make_unique<Achievement>();
    const std::string kind = n.String("kind");
    auto it = kKinds.find(kind);
    if (it == kKinds.end())
      throw Data::ContentError(n.File() + ": key '" + n.Path() + ".kind' names no achievement kind: " + kind);
    a->kind = it->second;
    a->sprite = n.String("sprite");
    a->achievementName = n.String("achievementName");
    a->description = n.String("description");
    a->reward = n.Int("reward");
    a->needAchievementVal = n.Int("needAchievementVal");
    if (a->kind == AchievementKind::Killed) {
      a->needSpecialName = n.Bool("needSpecialName");
      a->specialName = n.OptionalString("specialName");
    }
    achievements.push_back(std::move(a));
  }
}

}  // namespace Quorvane::Data::Achievement
