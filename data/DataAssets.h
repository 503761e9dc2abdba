#pragma once
#include <filesystem>
#include <memory>

#include "data/AchievementData.h"
#include "data/CustomizationData.h"
#include "data/HomeData.h"
#include "data/LevelData.h"
#include "data/MoneyData.h"
#include "data/SkillData.h"
#include "data/UpgradeData.h"

namespace Quorvane::Data {

class GameData;

// The seven data assets, loaded once at start-up from content/data/ and alive for the whole run.
class DataAssets {
 public:
  // The folder that holds the shipped data files.
  static std::filesystem::path DefaultFolder();

  // Loads every file of `folder`; throws ContentError naming the file and key of the first problem.
  static std::unique_ptr<DataAssets> Load(const std::filesystem::path& folder = DefaultFolder());

  // Points the hub's fields at these assets.
  void Wire(GameData& hub);

  Menu::Upgrades::UpgradeData upgradeData;
  Menu::Customization::CustomizationData customizationData;
  MoneyData moneyData;
  Levels::LevelData levelData;
  Skills::SkillData skillData;
  Home::HomeData homeData;
  Achievement::AchievementData achievementData;
};

}  // namespace Quorvane::Data
