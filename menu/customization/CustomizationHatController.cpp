/*
 * Supplies the carousel with hats: the list, prices and worn index come from the customization
 * data, and the model hat is built on the player's head bone. Buying takes the coins, marks the
 * hat as bought and lets ChangeDress put it on. The worn index moves only to owned hats, so
 * previews leave it alone.
 */
#include "menu/customization/CustomizationHatController.h"

#include "content/art/AnimalModel.h"
#include "content/art/Wearables.h"
#include "data/CustomizationData.h"
#include "data/MoneyData.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "game/GameState.h"
#include "game/Player.h"
#include "menu/customization/WardrobeArt.h"

namespace Quorvane::Menu::Customization {

namespace {
constexpr const char* kWornHat = "WornHat";
}

void CustomizationHatController::Create() {
  // The player's art is put on after the scene's components are wired; its head is found now.
  if (!playerHead)
    if (Game::GameState* hub = Game::GameState::instance.Get(); hub && hub->player)
      playerHead = Art::FindChainBone(hub->player->transform(), "Head");
  // Comes after the head lookup, because the base shows the initial hat at once and
  // InstantiateDress builds nothing without a head.
  CustomizationDressController::Create();
}

bool CustomizationHatController::IsBought(int n) const { return data->hats[static_cast<size_t>(n)].bought; }

int CustomizationHatController::GetDressPrice() const {
  // Priced by the current index, which ChangeDress sets before it asks.
  return data->hats[static_cast<size_t>(currentIndexDress)].price;
}

bool CustomizationHatController::CheckIfPlayerHasMoneyForBuying() const { return Affordable(GetDressPrice()); }

void CustomizationHatController::SetDressAsCurrent(int n, bool owned) {
  if (owned) data->hatCurrentIndex = n;
}

const CustomizationItem& CustomizationHatController::ItemAt(int n) const { return data->hats[static_cast<size_t>(n)]; }

int CustomizationHatController::GetDressArrayLength() const { return static_cast<int>(data->hats.size()); }

// ChangeDress wraps a stored index that no longer fits: 9 in a list of 6 shows hat 0.
void CustomizationHatController::SetInitialDress() { currentIndexDress = ChangeDress(data->hatCurrentIndex); }

void CustomizationHatController::InstantiateDress(int n) {
  if (instantiatedDress) {
    // Hidden first, so the old hat is out of sight whenever the destruction takes effect.
    instantiatedDress->SetActive(false);
    engine::Destroy(instantiatedDress);
    // Cleared here because the return below may leave no new hat to replace the pointer.
    instantiatedDress = nullptr;
  }
  const Dress& hat = data->hats[static_cast<size_t>(n)];
  auto mesh = WardrobeArt::HatMesh(hat.obj);
  // Without a mesh the head stays bare, though the carousel still moves to the entry.
  if (!mesh || !playerHead) return;
  engine::GameObject* copy = engine::GameObject::Create(kWornHat, playerHead, false);
  copy->transform()->SetLocalPosition(Art::HatOffset(Art::Species::Wolf));
  auto* renderer = copy->AddComponent<engine::MeshRenderer>();
  renderer->SetSharedMesh(mesh);
  renderer->SetSharedMaterial(Art::MakeWearableMaterial());
  // The hat's own material, if there is one, replaces the general one set above.
  if (auto material = WardrobeArt::HatMaterial(hat.material)) renderer->SetMaterial(material);
  copy->SetActive(true);
  instantiatedDress = copy;
}

void CustomizationHatController::BuyDress() {
  if (!CheckIfPlayerHasMoneyForBuying()) return;
  // The check above has made sure of the wallet and the sum: 130 coins less a price of 100 leaves
  // 30.
  moneyData->SetMoney(moneyData->Money() - GetDressPrice());
  data->hats[static_cast<size_t>(currentIndexDress)].bought = true;
  if (buyDressButton) buyDressButton->gameObject()->SetActive(false);
  // Has to follow the bought flag: ChangeDress then finds the hat owned and records it as worn.
  ChangeDress(currentIndexDress);
  Bought.Invoke();
  if (Game::GameState* hub = Game::GameState::instance.Get()) hub->HatBeenBought();
  // Last, so the save comes after the coins, the bought flag and the worn index have changed.
  SaveGame();
}

}  // namespace Quorvane::Menu::Customization
