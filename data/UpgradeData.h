#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvane::Data {
class ContentNode;
}

namespace Quorvane::Menu::Upgrades {

// The upgrade catalogue with the levels bought so far. Its order is the save file's order.
class UpgradeData {
 public:
  class UpgradeInfo {
   public:
    std::string elementSprite;  // icon, by art name
    int32_t maxUpgradeLevel = 0;
    int32_t currentUpgradeLevel = 0;
    int32_t startPrice = 0;
    std::string name;  // localization key, also how the game finds the upgrade
    std::string description;

    const std::string& Sprite() const { return elementSprite; }
    int32_t MaxUpgradeLevel() const { return maxUpgradeLevel; }
    const std::string& Name() const { return name; }
    const std::string& Description() const { return description; }
    int32_t CurrentUpgradeLevel() const { return currentUpgradeLevel; }
    void SetCurrentUpgradeLevel(int32_t value) { currentUpgradeLevel = value; }
    // The price of the next level: P + L x P plus the ceiling of ((P x 0.6) x L) x L, each product rounded
    // to single precision in that order. The rounding is part of the price list players have seen
    // (100 -> 261, not 260, for the second level).
    int32_t Price() const;
  };

  void LoadContent(const Data::ContentNode& content);

  UpgradeInfo& operator[](int index) { return elements.at(static_cast<size_t>(index)); }
  const UpgradeInfo& operator[](int index) const { return elements.at(static_cast<size_t>(index)); }
  int Count() const { return static_cast<int>(elements.size()); }
  auto begin() { return elements.begin(); }
  auto end() { return elements.end(); }
  // The first upgrade with exactly this name, or null.
  UpgradeInfo* GetUpgradeByName(std::string_view upgradeName);

  std::vector<UpgradeInfo> elements;
};

}  // namespace Quorvane::Menu::Upgrades
