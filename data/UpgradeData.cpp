#include "data/UpgradeData.h"

#include "data/ContentFile.h"

namespace Quorvane::Menu::Upgrades {

void UpgradeData::LoadContent(const Data::ContentNode& content) {
  elements.clear();
  for (const auto& e : content.Array("elements")) {
    UpgradeInfo info;
    info.elementSprite = e.String("elementSprite");
    info.maxUpgradeLevel = e.Int("maxUpgradeLevel");
    info.currentUpgradeLevel = 0;
    info.startPrice = e.Int("startPrice");
    info.name = e.String("name");
    info.description = e.String("description");
    elements.push_back(std::move(info));
  }
}

UpgradeData::UpgradeInfo* UpgradeData::GetUpgradeByName(std::string_view upgradeName) {
  for (auto& e : elements)
    if (e.name == upgradeName) return &e;
  return nullptr;
}

}  // namespace Quorvane::Menu::Upgrades
