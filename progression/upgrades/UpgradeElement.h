#pragma once
#include <string>
#include <vector>

#include "data/UpgradeData.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace Quorvane::Menu::Upgrades {

class UpgradeController;

// One row of the upgrade screen: icon, title, description, price, level pips and the buy button.
class UpgradeElement : public engine::Component {
 public:
  // Set in the row's template.
  engine::Image* avatar = nullptr;
  engine::Text* priceText = nullptr;
  engine::Button* buyButton = nullptr;
  engine::Text* nameText = nullptr;
  engine::Text* descriptionText = nullptr;
  engine::Transform* indicatorContainer = nullptr;  // holds a horizontal layout
  std::string indicatorTemplate;                    // one pip; its child "Enabled" shows it filled

  std::vector<engine::GameObject*> indicatorElements;
  UpgradeData::UpgradeInfo* element = nullptr;
  UpgradeController* upgradeControllerRef = nullptr;

  void SetupUpgrade(UpgradeData::UpgradeInfo& info);
  void SetPriceForUpgrade(int price);
  // Buys the next level when there is one and the player can pay; the screen rebuilds either way.
  void ApplyUpgrade(UpgradeData::UpgradeInfo& info);
  void SetIndicator(int activatedElements, int allElements);

 private:
  engine::Routine RelayoutPips();
  void Rebuild();
};

}  // namespace Quorvane::Menu::Upgrades
