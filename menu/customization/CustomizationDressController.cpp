/*
 * Holds the carousel logic that the subclasses fill in with their own items. Create wires the
 * arrows, shows the initial item and subscribes to the wallet. After that the arrows, Refresh and
 * coin changes lead to ChangeDress, which shows an entry and sets the buy button to match.
 * Refresh(true) turns on redrawing when the coins change, Refresh(false) turns it off.
 */
#include "menu/customization/CustomizationDressController.h"

#include "data/CustomizationData.h"
#include "data/GameData.h"
#include "data/MoneyData.h"
#include "data/SaveData.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Quorvane::Menu::Customization {

void ShowWardrobeItem(engine::Text* nameText, engine::GameObject* wornMark, const CustomizationItem& item, bool worn) {
  if (nameText) {
    auto& texts = engine::Localization::Shared();
    nameText->SetText(item.name.empty() ? "" : texts.Get(item.name));
  }
  if (wornMark) wornMark->SetActive(worn);
}

// Wraps to the ends rather than by remainder. With length 5, 5 gives 0 and -1 gives 4, but 7 also
// gives 0.
int WrapIndex(int n, int length) {
  if (n > length - 1) return 0;
  if (n < 0) return length - 1;
  return n;
}

void CustomizationDressController::Awake() {
  if (auto* hub = Data::GameData::Instance()) {
    data = hub->customiztionData;
    moneyData = hub->moneyData;
    saveData = hub->saveData;
  }
}

void CustomizationDressController::Create() {
  // A second call must not add the arrow listeners or the wallet subscription again.
  if (created_) return;
  created_ = true;
  SetChangeDressButtons();
  SetInitialDress();
  if (moneyData) {
    moneyData->MoneyChanged.Add(this, &CustomizationDressController::RedrawItems);
    subscribedWallet_ = moneyData;
  }
  updateDress = false;
}

void CustomizationDressController::OnDestroy() {
  // Unsubscribes only from the wallet that Create subscribed to, in case moneyData has been set to
  // another since.
  if (moneyData && subscribedWallet_ == moneyData)
    moneyData->MoneyChanged.Remove(this, &CustomizationDressController::RedrawItems);
}

void CustomizationDressController::SetChangeDressButtons() {
  if (rightButtonChangeDress)
    rightButtonChangeDress->onClick.AddListener([this] { ChangeDress(currentIndexDress + 1); });
  if (leftButtonChangeDress) leftButtonChangeDress->onClick.AddListener([this] { ChangeDress(currentIndexDress - 1); });
}

int CustomizationDressController::ChangeDress(int dressNumber) {
  const int n = WrapIndex(dressNumber, GetDressArrayLength());
  InstantiateDress(n);
  const bool owned = IsBought(n);
  // Set before the price and the money check, which take no index and, in the hat controller, read
  // this field.
  currentIndexDress = n;
  if (buyDressButton) buyDressButton->gameObject()->SetActive(!owned);
  if (dressPriceText) dressPriceText->SetText(std::to_string(GetDressPrice()));
  if (buyDressButton) buyDressButton->SetInteractable(CheckIfPlayerHasMoneyForBuying());
  SetDressAsCurrent(n, owned);
  ShowWardrobeItem(itemNameText, wornMark, ItemAt(n), owned);  // an owned item shown is the one worn
  if (!owned && buyDressButton) {
    // An unowned item adds a listener whenever it is shown; without the clearing, one press would
    // run several purchases.
    buyDressButton->onClick.RemoveAllListeners();
    buyDressButton->onClick.AddListener([this] {
      BuyDress();
      SaveGame();
    });
  }
  return n;
}

void CustomizationDressController::RedrawItems() {
  if (updateDress) ChangeDress(currentIndexDress);
}

void CustomizationDressController::Refresh(bool v) {
  if (v) {
    updateDress = true;
    ChangeDress(currentIndexDress);
  } else {
    // Goes back to the initial item, so a previewed but unbought one does not stay on the model.
    SetInitialDress();
    updateDress = false;
  }
}

void CustomizationDressController::SaveGame() const {
  if (saveData) saveData->Save();
}

// False without a wallet, so a true result also means moneyData is set.
bool CustomizationDressController::Affordable(int price) const { return moneyData && moneyData->Money() >= price; }

}  // namespace Quorvane::Menu::Customization
