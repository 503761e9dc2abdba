/*
 * Puts the player's magic signs behind the shared carousel: the base class drives the browsing,
 * and these overrides answer from the `magic` list of the customization data. Two indexes matter:
 * `currentIndexDress` is the sign being looked at, `magicCurrentIndex` the owned one that was last
 * put on. InstantiateDress shows a sign by giving its material to one renderer on the player's
 * model.
 */
#include "menu/customization/CustomizationMagicSignsController.h"

#include "data/CustomizationData.h"
#include "data/MoneyData.h"
#include "engine/core/GameObject.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Button.h"
#include "game/GameState.h"
#include "game/Player.h"
#include "menu/customization/PlayerCustomization.h"
#include "menu/customization/WardrobeArt.h"

namespace Quorvane::Menu::Customization {

void CustomizationMagicSignsController::Create() {
  // The sign object of the player's model is made with the model's art, after the scene's wiring.
  if (!magicRenderer)
    if (auto* look = engine::GameObject::FindObjectOfType<PlayerCustomization>()) magicRenderer = look->magicPlayer;
  // A transform wired by the scene is kept; otherwise the renderer's own object is the one
  // switched on and off.
  if (!magicTransform && magicRenderer) magicTransform = magicRenderer->transform();
  CustomizationDressController::Create();
  // Comes after the base setup, so the sign object ends up hidden until InstantiateDress finds a
  // material for it.
  if (magicTransform) magicTransform->gameObject()->SetActive(false);
}

// `n` must lie between 0 and GetDressArrayLength() - 1; a negative number would become a huge
// index in the cast.
bool CustomizationMagicSignsController::IsBought(int n) const { return data->magic[static_cast<size_t>(n)].bought; }

int CustomizationMagicSignsController::GetDressPrice() const {
  return data->magic[static_cast<size_t>(currentIndexDress)].price;
}

bool CustomizationMagicSignsController::CheckIfPlayerHasMoneyForBuying() const { return Affordable(GetDressPrice()); }

// Looking at a sign that is not owned leaves the stored choice as it was.
void CustomizationMagicSignsController::SetDressAsCurrent(int n, bool owned) {
  if (owned) data->magicCurrentIndex = n;
}

const CustomizationItem& CustomizationMagicSignsController::ItemAt(int n) const {
  return data->magic[static_cast<size_t>(n)];
}

int CustomizationMagicSignsController::GetDressArrayLength() const { return static_cast<int>(data->magic.size()); }

// The index kept is the one ChangeDress returns, not the stored one directly.
void CustomizationMagicSignsController::SetInitialDress() { currentIndexDress = ChangeDress(data->magicCurrentIndex); }

// The object is hidden first, so an entry without a material leaves the model with no sign instead
// of the previous one.
void CustomizationMagicSignsController::InstantiateDress(int n) {
  if (magicTransform) magicTransform->gameObject()->SetActive(false);
  auto material = WardrobeArt::SignMaterial(data->magic[static_cast<size_t>(n)].material);
  if (!material) return;
  if (magicTransform) magicTransform->gameObject()->SetActive(true);
  if (magicRenderer) magicRenderer->SetMaterial(std::move(material));
}

// With 500 coins and a price of 200, 300 remain. The bought flag is set before ChangeDress, so
// IsBought already answers true there, and the save follows both so that it holds the payment and
// the purchase together. Listeners of Bought run last, on finished data.
void CustomizationMagicSignsController::BuyDress() {
  if (!CheckIfPlayerHasMoneyForBuying()) return;
  moneyData->SetMoney(moneyData->Money() - GetDressPrice());
  data->magic[static_cast<size_t>(currentIndexDress)].bought = true;
  if (buyDressButton) buyDressButton->gameObject()->SetActive(false);
  ChangeDress(currentIndexDress);
  SaveGame();
  Bought.Invoke();
}

}  // namespace Quorvane::Menu::Customization
