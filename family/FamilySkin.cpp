/*
 * Fills one coat entry of the menu and carries out a click on it. Setup must run first, because it
 * stores the member, menu and skin that the click handlers use without checking. A click writes
 * the coat number to the member's record, tells the menu and saves; a purchase also takes the
 * price from the player's money.
 */
#include "family/FamilySkin.h"

#include "data/CharacterSkills.h"
#include "data/CustomizationData.h"
#include "data/GameData.h"
#include "data/MoneyData.h"
#include "data/SaveData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "family/FamilyChangeSkinMenu.h"
#include "menu/customization/WardrobeArt.h"

namespace Quorvane::Family {

void FamilySkin::Setup(int skinNum, Skills::SkillData::CharacterSkills* member, FamilyChangeSkinMenu* menu,
                       Menu::Customization::Skin* thisSkin, const Menu::Customization::Skin* currentSkin) {
  thisSkinNum = skinNum;
  character = member;
  familyChangeSkinMenu = menu;
  skin = thisSkin;
  if (!skin) return;
  if (avatar)
    avatar->SetTexture(Menu::Customization::WardrobeArt::SkinPicture(skin->skinSprite, skin->playerSkin).get());
  if (tick) tick->SetActive(false);
  // Ownership is a flag on the skin, not on the member, so a coat bought for one member is also
  // owned for another whose menu is given the same skin object.
  if (skin->babyBought) {
    if (buySkinBtn) buySkinBtn->gameObject()->SetActive(false);
    if (skin == currentSkin) {
      if (tick) tick->SetActive(true);
    } else if (currentSkinBtn) {
      currentSkinBtn->onClick.AddListener([this] { Wear(); });
    }
    return;
  }
  if (priceText) priceText->SetText(std::to_string(skin->price));
  if (buySkinBtn) {
    buySkinBtn->gameObject()->SetActive(true);
    // With 40 in hand and a price of 50 the button shows but can't be pressed; exactly 50 is
    // enough.
    buySkinBtn->SetInteractable(CheckIfPlayerHasMoneyForBuying());
    buySkinBtn->onClick.AddListener([this] { Buy(); });
  }
}

bool FamilySkin::CheckIfPlayerHasMoneyForBuying() const {
  auto* data = Data::GameData::Instance();
  return skin && data && data->moneyData && data->moneyData->Money() >= skin->price;
}

void FamilySkin::Wear() {
  if (tick) tick->SetActive(true);
  character->avatarNum = thisSkinNum;
  familyChangeSkinMenu->ChangedSkin(character);
  Save();
  familyChangeSkinMenu->OpenFor(character);
}

void FamilySkin::BuyDress() {
  // Checked again because the button's state dates from Setup; passing also means that the skin,
  // GameData and moneyData used below exist.
  if (!CheckIfPlayerHasMoneyForBuying()) return;
  auto* wallet = Data::GameData::Instance()->moneyData;
  wallet->SetMoney(wallet->Money() - skin->price);
  skin->babyBought = true;
  if (buySkinBtn) buySkinBtn->gameObject()->SetActive(false);
  character->avatarNum = thisSkinNum;
}

void FamilySkin::Buy() {
  BuyDress();
  familyChangeSkinMenu->OpenFor(character);
  familyChangeSkinMenu->ChangedSkin(character);
  Save();
}

void FamilySkin::Save() const {
  if (auto* data = Data::GameData::Instance(); data && data->saveData) data->saveData->Save();
}

}  // namespace Quorvane::Family
