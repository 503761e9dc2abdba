/*
 * Loads the data files of one folder into a single object and points the hub at its members. Wire
 * hands out raw addresses, so this object must stay alive for as long as the hub is used.
 */
#include "data/DataAssets.h"

#include "engine/platform/ContentFolder.h"

#include "data/ContentFile.h"
#include "data/GameData.h"

namespace Quorvane::Data {

std::filesystem::path DataAssets::DefaultFolder() { return engine::ContentPath() / "data"; }

// An error in one file ends the load and frees the assets already filled. The achievement maker
// must be registered beforehand.
std::unique_ptr<DataAssets> DataAssets::Load(const std::filesystem::path& folder) {
  auto assets = std::make_unique<DataAssets>();
  assets->upgradeData.LoadContent(ContentNode::Load(folder / "upgrades.json"));
  assets->customizationData.LoadContent(ContentNode::Load(folder / "customization.json"));
  assets->moneyData.LoadContent(ContentNode::Load(folder / "money.json"));
  assets->levelData.LoadContent(ContentNode::Load(folder / "levels.json"));
  assets->skillData.LoadContent(ContentNode::Load(folder / "skills.json"));
  assets->homeData.LoadContent(ContentNode::Load(folder / "home.json"));
  assets->achievementData.LoadContent(ContentNode::Load(folder / "achievements.json"));
  return assets;
}

// The hub's saveData is not set here; it is left to the caller.
void DataAssets::Wire(GameData& hub) {
  hub.upgradeData = &upgradeData;
  hub.customiztionData = &customizationData;
  hub.moneyData = &moneyData;
  hub.levelData = &levelData;
  hub.skillData = &skillData;
  hub.homeData = &homeData;
  hub.achievementData = &achievementData;
}

}  // namespace Quorvane::Data
