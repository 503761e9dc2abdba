/*
 * Runs the coat carousel of the wardrobe window: it pages through the coats, sells those not yet
 * owned and holds the game paused while the window is open. Awake takes the data from the hub, and
 * Start wires the buttons and shows the worn coat. After that the arrows, purchases and money
 * changes all go through ChangeSkin, which repaints the material, the price and the buy button.
 * currentIndexSkin is the coat on show and data->skinCurrentIndex the coat worn; they differ while
 * an unbought coat is being tried on.
 */
#include "menu/customization/CustomizationSkinController.h"

#include "data/CustomizationData.h"
#include "data/GameData.h"
#include "data/MoneyData.h"
#include "data/SaveData.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameState.h"
#include "game/GameTimeController.h"
#include "menu/customization/CustomizationDressController.h"
#include "menu/customization/PlayerCustomization.h"
#include "menu/customization/WardrobeArt.h"

namespace Quorvane::Menu::Customization {

void CustomizationSkinController::Awake() {
  if (auto* hub = Data::GameData::Instance()) {
    data = hub->customiztionData;
    moneyData = hub->moneyData;
    saveData = hub->saveData;
  }
}

// The rest of the creation waits for Start: the player's model gets its art after the scene is wired.
void CustomizationSkinController::Start() {
  if (customizationElement) {
    customizationElement->onClick.AddListener([this] { Close(); });
    customizationElement->onClick.AddListener([this] { SaveOnExit(); });
  }
  if (customizationButton)
    customizationButton->onClick.AddListener([this] {
      EnableMenu(true);
      Game::GameTimeController::Pause(this);
    });
  if (moneyData) {
    // The buy button's state depends on the balance, so a change of money shows the current coat
    // again.
    moneyData->MoneyChanged.Add(this, &CustomizationSkinController::RedrawItems);
    // Remembers which wallet took the listener, so OnDestroy removes it from that object and skips
    // the step when Start never subscribed.
    subscribedWallet_ = moneyData;
  }
  playerSkinMaterial = FindPlayerModelMaterial();
  if (rightButtonChangeSkin) rightButtonChangeSkin->onClick.AddListener([this] { ChangeSkin(currentIndexSkin + 1); });
  if (leftButtonChangeSkin) leftButtonChangeSkin->onClick.AddListener([this] { ChangeSkin(currentIndexSkin - 1); });
  if (!data) return;
  currentIndexSkin = data->skinCurrentIndex;
  ChangeSkin(currentIndexSkin);
  EnableMenu(false);
}

void CustomizationSkinController::OnDestroy() {
  if (moneyData && subscribedWallet_ == moneyData)
    moneyData->MoneyChanged.Remove(this, &CustomizationSkinController::RedrawItems);
}

void CustomizationSkinController::Close() {
  SaveOnExit();
  EnableMenu(false);
  Game::GameTimeController::Resume(this);
  // The arrows count from this index, so it goes back to the worn coat when a preview is
  // abandoned.
  if (data) currentIndexSkin = data->skinCurrentIndex;
  if (customizationRect) {
    // The rect drops to zero size and grows back to full over half a second, after a 0.3 second
    // delay.
    customizationRect->SetLocalScale(engine::Vector3(0));
    engine::Tweens::Scale(customizationRect->transform(), 1.f, 0.5f).SetDelay(0.3f).SetUpdate(true);
  }
}

void CustomizationSkinController::EnableMenu(bool v) {
  if (customizationMenu) customizationMenu->SetActive(v);
  if (v) {
    if (imageCamera) imageCamera->SetEnabled(true);
    if (hatDress) hatDress->Refresh(true);
    if (magicDress) magicDress->Refresh(true);
    // Game time stands still while the window is open, so the animator has to run on unscaled time
    // to keep moving.
    if (customizationCharAnimator) customizationCharAnimator->SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
    return;
  }
  if (imageCamera) imageCamera->SetEnabled(false);
  // Reads the worn indexes from the data, which takes a coat that was only tried on off the model.
  if (playerCustomization) playerCustomization->SetCustomization();
  for (CustomizationDressController* carousel : {hatDress, magicDress})
    if (carousel) {
      carousel->SetInitialDress();
      carousel->updateDress = false;
    }
  if (customizationCharAnimator) customizationCharAnimator->SetUpdateMode(engine::AnimatorUpdateMode::AnimatePhysics);
}

int CustomizationSkinController::ChangeSkin(int skinNum) {
  if (!data || data->skins.empty()) return 0;
  // The arrows pass the current index plus or minus one unchecked, for example -1 from the first
  // coat, so it must be brought into the list before it is used.
  const int n = WrapIndex(skinNum, static_cast<int>(data->skins.size()));
  Skin& skin = data->skins[static_cast<size_t>(n)];
  if (playerSkinMaterial) playerSkinMaterial->SetTexture("_MainTex", WardrobeArt::CoatTexture(skin.playerSkin));
  if (buySkinButton) buySkinButton->gameObject()->SetActive(!skin.bought);
  // Has to be set before the money check below, which looks up the price at this index.
  currentIndexSkin = n;
  if (priceText) priceText->SetText(std::to_string(skin.price));
  if (buySkinButton) buySkinButton->SetInteractable(CheckIfPlayerHasMoneyForBuying());
  ShowWardrobeItem(itemNameText, wornMark, skin, skin.bought);  // an owned coat shown is the one worn
  // Showing an owned coat is enough to wear it; an unbought one leaves the worn index alone.
  if (skin.bought) {
    data->skinCurrentIndex = n;
  } else if (buySkinButton) {
    // This runs on each showing of an unbought coat, so old listeners go first; otherwise one
    // press would call BuySkin several times.
    buySkinButton->onClick.RemoveAllListeners();
    buySkinButton->onClick.AddListener([this] { BuySkin(); });
  }
  return n;
}

bool CustomizationSkinController::CheckIfPlayerHasMoneyForBuying() const {
  if (!data || !moneyData || currentIndexSkin < 0 || static_cast<size_t>(currentIndexSkin) >= data->skins.size())
    return false;
  return moneyData->Money() >= data->skins[static_cast<size_t>(currentIndexSkin)].price;
}

void CustomizationSkinController::BuySkin() {
  if (!CheckIfPlayerHasMoneyForBuying()) return;
  Skin& skin = data->skins[static_cast<size_t>(currentIndexSkin)];
  moneyData->SetMoney(moneyData->Money() - skin.price);
  // Marked before ChangeSkin runs, so that it treats the coat as owned and makes it the worn one.
  // With 500 coins and a price of 300, 200 remain; the save at the end then holds the balance, the
  // ownership and the worn index.
  skin.bought = true;
  if (buySkinButton) buySkinButton->gameObject()->SetActive(false);
  ChangeSkin(currentIndexSkin);
  Bought.Invoke();
  if (Game::GameState* hub = Game::GameState::instance.Get()) hub->SkinBeenBought();
  if (saveData) saveData->Save();
}

void CustomizationSkinController::SaveOnExit() const {
  if (saveData) saveData->Save();
}

void CustomizationSkinController::SetInitialSkin() {
  if (data) currentIndexSkin = ChangeSkin(data->skinCurrentIndex);
}

engine::Material* CustomizationSkinController::FindPlayerModelMaterial() const {
  if (!playerModelTransform) return nullptr;
  auto* renderer = playerModelTransform->gameObject()->GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
  // Without a model or renderer the result is null, and ChangeSkin then updates the window but
  // paints nothing.
  return renderer ? renderer->material() : nullptr;
}

int CustomizationSkinController::CurrentDressIndex() const {
  return data ? WrapIndex(currentIndexSkin, static_cast<int>(data->skins.size())) : 0;
}

}  // namespace Quorvane::Menu::Customization
