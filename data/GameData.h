#pragma once
#include "utils/Singleton.h"

namespace Quorvane::Menu::Upgrades {
class UpgradeData;
}
namespace Quorvane::Menu::Customization {
class CustomizationData;
}
namespace Quorvane::Data::Levels {
class LevelData;
}
namespace Quorvane::Data::Home {
class HomeData;
}
namespace Quorvane::Data::Achievement {
class AchievementData;
}
namespace Quorvane::Skills {
class SkillData;
}

namespace Quorvane::Data {

class MoneyData;
class SaveData;

// The data hub: one live instance, kept across scene changes, that every part of the game reaches the data
// assets and the save owner through. Its fields are wired when the scene is built (the assets are owned by
// DataAssets for the whole run). It must wake before SaveData, whose records read through it.
class GameData final : public Utils::Singleton<GameData> {
 public:
  Menu::Upgrades::UpgradeData* upgradeData = nullptr;
  Menu::Customization::CustomizationData* customiztionData = nullptr;
  MoneyData* moneyData = nullptr;
  Levels::LevelData* levelData = nullptr;
  SaveData* saveData = nullptr;
  Skills::SkillData* skillData = nullptr;
  Home::HomeData* homeData = nullptr;
  Achievement::AchievementData* achievementData = nullptr;
};

}  // namespace Quorvane::Data
