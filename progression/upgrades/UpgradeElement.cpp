/*
 * Shows one catalogue entry as a row and carries out its purchase. SetupUpgrade keeps a pointer to
 * the entry, which must outlive the row, and fills in the texts, price, icon and pips. A click
 * goes through ApplyUpgrade, which changes the entry itself, pays and saves through
 * UpgradeController, and then asks the controller to replace the rows, this one included.
 */
#include "progression/upgrades/UpgradeElement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "progression/upgrades/UpgradeController.h"

namespace Quorvane::Menu::Upgrades {

void UpgradeElement::SetupUpgrade(UpgradeData::UpgradeInfo& info) {
  // Must be set before SetPriceForUpgrade, which leaves the buy button unwired while element is
  // null.
  element = &info;
  auto& texts = engine::Localization::Shared();
  if (nameText) nameText->SetText(texts.Get(info.name));
  if (descriptionText) descriptionText->SetText(texts.Get(info.description));
  SetPriceForUpgrade(info.Price());
  if (avatar) {
    engine::Sprite sprite;
    sprite.name = info.elementSprite;
    sprite.textureName = info.elementSprite;
    avatar->SetSprite(sprite);
  }
  SetIndicator(info.currentUpgradeLevel, info.maxUpgradeLevel);
}

void UpgradeElement::SetPriceForUpgrade(int price) {
  if (priceText) priceText->SetText(std::to_string(price));
  if (!buyButton || !element) return;
  // Affordability alone decides: at the top level an affordable button stays live and its click only
  // rebuilds the list.
  buyButton->SetInteractable(UpgradeController::CanPlayerBuyUpgrade(*element));
  // Setting the price again would otherwise add a second handler, and one click could buy two
  // levels.
  buyButton->onClick.RemoveAllListeners();
  buyButton->onClick.AddListener([this] {
    ApplyUpgrade(*element);
    Rebuild();
  });
}

void UpgradeElement::ApplyUpgrade(UpgradeData::UpgradeInfo& info) {
  if (info.currentUpgradeLevel < info.maxUpgradeLevel && UpgradeController::CanPlayerBuyUpgrade(info)) {
    const int price = info.Price();  // at the level before the purchase
    // The level rises before Buy, whose Upgraded event makes PlayerUpgrades recompute from it.
    // Save follows both, so it runs with the new level and the reduced balance in place.
    info.currentUpgradeLevel += 1;
    UpgradeController::Buy(price);
    UpgradeController::Save();
  }
  Rebuild();
}

void UpgradeElement::Rebuild() {
  if (upgradeControllerRef) upgradeControllerRef->FillContainerWithData();
}

void UpgradeElement::SetIndicator(int activatedElements, int allElements) {
  for (engine::GameObject* pip : indicatorElements) {
    pip->SetActive(false);
    engine::Destroy(pip);
  }
  indicatorElements.clear();
  if (!indicatorContainer) return;
  // Pip i is filled while i is below the level: level 2 of 5 fills pips 0 and 1 and leaves 2, 3
  // and 4 empty.
  for (int i = 0; i < allElements; ++i) {
    engine::GameObject* pip = engine::Templates::Instantiate(indicatorTemplate, engine::Vector3(0),
                                                             engine::Quaternion(1, 0, 0, 0), indicatorContainer);
    if (engine::Transform* filled = pip->transform()->Find("Enabled"))
      filled->gameObject()->SetActive(i < activatedElements);
    indicatorElements.push_back(pip);
  }
  if (gameObject()->activeInHierarchy()) StartCoroutine(RelayoutPips());
}

engine::Routine UpgradeElement::RelayoutPips() {
  // Destroyed pips last until the end of the frame, so the layout waits for the next one.
  co_await engine::NextFrame();
  // Switching width control on and off again makes the row lay its new pips out from scratch.
  if (auto* layout = indicatorContainer ? indicatorContainer->GetComponent<engine::HorizontalLayoutGroup>() : nullptr) {
    layout->childControlWidth = true;
    layout->Rebuild();
    layout->childControlWidth = false;
  }
}

}  // namespace Quorvane::Menu::Upgrades
