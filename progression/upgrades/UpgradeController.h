#pragma once
#include <string>
#include <vector>

#include "data/UpgradeData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace engine
namespace Quorvane::Data {
class MoneyData;
class SaveData;
}  // namespace Quorvane::Data
namespace Quorvane::Game {
class GameTimeController;
}

namespace Quorvane::Menu::Upgrades {

// The upgrade screen: one row per upgrade with its price and level pips, a coin label, and open/close
// buttons. While open it stops game time; its rows follow every coin change and every Upgraded.
class UpgradeController : public engine::Component {
 public:
  // Set in the scene.
  engine::RectTransform* upgradeRect = nullptr;
  std::string upgradeTemplate;  // template of one row (an UpgradeElement)
  engine::Transform* container = nullptr;
  engine::GameObject* upgradeGameobject = nullptr;
  engine::Button* openButton = nullptr;
  engine::Button* closeButton = nullptr;
  engine::Text* moneyText = nullptr;
  Game::GameTimeController* time = nullptr;

  UpgradeData* data = nullptr;
  engine::Color moneyTextColor = engine::Color::White();
  std::vector<engine::GameObject*> upgradesElementList;

  static inline Data::SaveData* saveData = nullptr;
  static inline Data::MoneyData* moneyData = nullptr;
  // Raised whenever anything that feeds the player's stats changes.
  static inline engine::Event<> Upgraded;

  // Pays through the wallet, then raises Upgraded.
  static void Buy(int price);
  static void Save();
  static bool CanPlayerBuyUpgrade(const UpgradeData::UpgradeInfo& info);
  // Raises Upgraded only (a skill point spent on the family screen).
  void ForceUpgrade() { Upgraded.Invoke(); }

  // Rebuilds the rows; nothing while the panel is closed.
  void FillContainerWithData();
  void ChangeMoneyText();

  void Open();
  void Close();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool subscribed_ = false;
};

}  // namespace Quorvane::Menu::Upgrades
