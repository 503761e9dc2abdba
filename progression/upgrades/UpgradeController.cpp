/*
 * Runs the upgrade panel: opens and closes it, rebuilds its rows, shows the coin count and takes
 * payment for a row's purchase. The wallet, the save data and the Upgraded event are static, so a
 * row can pay and save without holding an instance; Start fills the first two from the data hub.
 * Coin changes and Upgraded both lead to FillContainerWithData, which leaves early while the
 * container is hidden. OnDestroy removes the handlers, because the static event outlives this
 * component.
 */
#include "progression/upgrades/UpgradeController.h"

#include <nlohmann/json.hpp>

#include "data/GameData.h"
#include "data/MoneyData.h"
#include "data/SaveData.h"
#include "engine/core/GameObject.h"
#include "engine/core/StateDump.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameTimeController.h"
#include "progression/upgrades/UpgradeElement.h"

namespace Quorvane::Menu::Upgrades {
namespace {
constexpr const char* kDumpSection = "upgrades";
}

// The caller checks the balance and raises the level beforehand, because listeners of Upgraded
// work from the stored level. Without a wallet no coins are taken, but the event is still raised.
void UpgradeController::Buy(int price) {
  if (moneyData) moneyData->SetMoney(moneyData->Money() - price);
  Upgraded.Invoke();
}

void UpgradeController::Save() {
  if (saveData) saveData->Save();
}

bool UpgradeController::CanPlayerBuyUpgrade(const UpgradeData::UpgradeInfo& info) {
  // An exact balance is enough: 50 coins buy an upgrade priced at 50. Without a wallet the answer
  // is false.
  return moneyData && moneyData->Money() >= info.Price();
}

void UpgradeController::Start() {
  auto* hub = Data::GameData::Instance();
  if (hub) {
    data = hub->upgradeData;
    moneyData = hub->moneyData;
    saveData = hub->saveData;
  }
  upgradesElementList.clear();
  if (moneyData) moneyData->MoneyChanged.Add(this, &UpgradeController::FillContainerWithData);
  Upgraded.Add(this, &UpgradeController::FillContainerWithData);
  // Taken before the first ChangeMoneyText, which starts a tween towards green; read later, the
  // colour could be one from the middle of a flash.
  if (moneyText) moneyTextColor = moneyText->color();
  if (moneyData) moneyData->MoneyChanged.Add(this, &UpgradeController::ChangeMoneyText);
  // Tells OnDestroy that Start has run and there are handlers to remove.
  subscribed_ = true;
  ChangeMoneyText();

  if (openButton) openButton->onClick.AddListener([this] { Open(); });
  if (closeButton) closeButton->onClick.AddListener([this] { Close(); });
}

void UpgradeController::OnEnable() {
  engine::StateDump::Register(kDumpSection, [this] {
    nlohmann::json levels = nlohmann::json::object();
    if (data)
      for (const auto& e : data->elements) levels[e.name] = e.currentUpgradeLevel;
    return nlohmann::json{{"open", upgradeGameobject && upgradeGameobject->activeInHierarchy()},
                          {"coins", moneyData ? moneyData->Money() : 0},
                          {"levels", levels}};
  });
}

void UpgradeController::OnDisable() { engine::StateDump::Unregister(kDumpSection); }

void UpgradeController::OnDestroy() {
  if (!subscribed_) return;
  if (moneyData) {
    moneyData->MoneyChanged.Remove(this, &UpgradeController::FillContainerWithData);
    moneyData->MoneyChanged.Remove(this, &UpgradeController::ChangeMoneyText);
  }
  Upgraded.Remove(this, &UpgradeController::FillContainerWithData);
  subscribed_ = false;
}

void UpgradeController::Open() {
  // Activation comes before the fill, because FillContainerWithData does nothing while the
  // container is inactive.
  if (upgradeGameobject) upgradeGameobject->SetActive(true);
  FillContainerWithData();
  Game::GameTimeController::Pause(this);
  if (upgradeRect) {
    upgradeRect->SetLocalScale(engine::Vector3(0));
    // Real time: the world is stopped while the panel grows in.
    engine::Tweens::Scale(upgradeRect->transform(), engine::Vector3(1), 0.5f).SetUpdate(true);
  }
}

void UpgradeController::Close() {
  if (upgradeGameobject) upgradeGameobject->SetActive(false);
  Game::GameTimeController::Resume(this);
}

void UpgradeController::FillContainerWithData() {
  if (!container || !container->gameObject()->activeInHierarchy() || !data) return;
  for (engine::GameObject* row : upgradesElementList) {
    // Out of the layout and of searches at once; the object itself goes at the end of the frame.
    row->SetActive(false);
    engine::Destroy(row);
  }
  // The old pointers must go now, since the rows they name are destroyed and the next rebuild
  // would touch them again.
  upgradesElementList.clear();
  // Taken by reference because each row keeps the address of its entry and raises the level there;
  // a copy would lose the purchase. The entries must therefore not move while rows exist.
  for (auto& info : data->elements) {
    engine::GameObject* row =
        engine::Templates::Instantiate(upgradeTemplate, engine::Vector3(0), engine::Quaternion(1, 0, 0, 0), container);
    upgradesElementList.push_back(row);
    if (auto* element = row->GetComponent<UpgradeElement>()) {
      // Gives the row its way back to this panel: without it, the row's Rebuild does nothing.
      element->upgradeControllerRef = this;
      element->SetupUpgrade(info);
    }
  }
}

void UpgradeController::ChangeMoneyText() {
  if (!moneyText || !moneyData) return;
  moneyText->SetText(std::to_string(moneyData->Money()));
  // A hidden label gets its new number but no flash.
  if (!moneyText->gameObject()->activeInHierarchy()) return;
  // Ends a flash still in progress, and the base colour is then put back, so coin changes in quick
  // succession each start from the same colour.
  engine::Tweens::Kill(moneyText);
  moneyText->SetColor(moneyTextColor);
  // Real time, like the panel: the label flashes while the world is stopped.
  engine::Tweens::Color(moneyText, engine::Color{0, 1, 0, moneyTextColor.a}, 0.4f)
      .SetUpdate(true)
      .OnComplete(
          [label = moneyText, colour = moneyTextColor] { engine::Tweens::Color(label, colour, 0.2f).SetUpdate(true); });
}

}  // namespace Quorvane::Menu::Upgrades
