#include "data/UpgradeData.h"

#include <cmath>
#include <cstdint>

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

int32_t UpgradeData::UpgradeInfo::Price() const {
  const int32_t level = currentUpgradeLevel;
  // Every step stays in float on purpose; see the header.
  const float perLevel = static_cast<float>(startPrice) * 0.6f;
  const float once = perLevel * static_cast<float>(level);
  const float twice = once * static_cast<float>(level);
  // Summed wide and capped: a level or price far past the catalogue's must not overflow (an out-of-range
  // float to integer conversion is undefined too); such a price is simply unaffordable.
  const double total = static_cast<double>(startPrice) + static_cast<double>(level) * startPrice + std::ceil(twice);
  if (!(total < static_cast<double>(INT32_MAX))) return INT32_MAX;
  if (!(total > static_cast<double>(INT32_MIN))) return INT32_MIN;
  return static_cast<int32_t>(total);
}

UpgradeData::UpgradeInfo* UpgradeData::GetUpgradeByName(std::string_view upgradeName) {
  for (auto& e : elements)
    if (e.name == upgradeName) return &e;
  return nullptr;
}

}  // namespace Quorvane::Menu::Upgrades
