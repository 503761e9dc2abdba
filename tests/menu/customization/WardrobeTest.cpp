/*
 * Exercises the wardrobe, where coats, hats and magic signs are browsed in carousels, previewed on
 * the player's model, bought and worn. The catalogue records what is owned and which index is
 * worn, while the model and the carousels may show something else during a preview; many checks
 * here compare the two. Closing the window ends a preview by putting the worn item back. The last
 * tests cover the portrait and the player's look outside the wardrobe.
 */
#include <gtest/gtest.h>

#include "data/MoneyData.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "menu/customization/CustomizationHatController.h"
#include "menu/customization/CustomizationMagicSignsController.h"
#include "menu/customization/CustomizationSkinController.h"
#include "menu/customization/PlayerCustomization.h"
#include "menu/customization/WardrobeArt.h"
#include "tests/menu/customization/CustomizationWorld.h"

namespace Quorvane::Menu::Customization::test {
namespace {

class WardrobeWorld : public CustomizationWorld {
 protected:
  WardrobeWorld() {
    // Cleared before Build, so the first-launch window does not open and stop time ahead of the
    // wardrobe.
    data->customiztionData->firstLaunch = false;
    Build();
    wardrobe = windows.wardrobe;
    // The wardrobe holds both carousels by their base type; the casts give access to members of
    // the concrete classes and yield null if the scene wired up another kind.
    hats = dynamic_cast<CustomizationHatController*>(wardrobe->hatDress);
    signs = dynamic_cast<CustomizationMagicSignsController*>(wardrobe->magicDress);
  }
  void Open() { Click(wardrobe->customizationButton->gameObject()); }
  void Close() { Click(wardrobe->customizationElement->gameObject()); }
  std::shared_ptr<engine::Texture> WornCoatTexture() const { return model->material()->mainTexture(); }
  // Compared by pointer with the texture on the model, so CoatTexture has to return the same
  // object each time it is asked for the same skin.
  std::shared_ptr<engine::Texture> Coat(int i) {
    return WardrobeArt::CoatTexture(Catalogue().skins[static_cast<size_t>(i)].playerSkin);
  }

  CustomizationSkinController* wardrobe = nullptr;
  CustomizationHatController* hats = nullptr;
  CustomizationMagicSignsController* signs = nullptr;
};

TEST_F(WardrobeWorld, opening_stops_time_and_closing_resumes_it_and_saves) {
  Open();
  EXPECT_TRUE(wardrobe->customizationMenu->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
  EXPECT_TRUE(wardrobe->imageCamera->enabled());
  Close();
  EXPECT_FALSE(wardrobe->customizationMenu->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_TRUE(SaveFileExists());
}

TEST_F(WardrobeWorld, every_carousel_wraps_at_both_ends) {
  Open();
  const int coats = static_cast<int>(Catalogue().skins.size());
  Click(wardrobe->leftButtonChangeSkin->gameObject());
  EXPECT_EQ(wardrobe->currentIndexSkin, coats - 1);
  EXPECT_EQ(WornCoatTexture(), Coat(coats - 1)) << "an unowned coat is previewed on the model";
  Click(wardrobe->rightButtonChangeSkin->gameObject());
  EXPECT_EQ(wardrobe->currentIndexSkin, 0);
  // The casts give both carousels the common base type, which a braced list needs in order to be
  // looped over.
  for (CustomizationDressController* carousel :
       {static_cast<CustomizationDressController*>(hats), static_cast<CustomizationDressController*>(signs)}) {
    Click(carousel->leftButtonChangeDress->gameObject());
    EXPECT_EQ(carousel->currentIndexDress, carousel->GetDressArrayLength() - 1);
    Click(carousel->rightButtonChangeDress->gameObject());
    EXPECT_EQ(carousel->currentIndexDress, 0);
  }
}

TEST_F(WardrobeWorld, an_unowned_hat_is_only_previewed_and_closing_puts_the_worn_one_back) {
  // Hat 1 is made owned by hand and hat 2 stays unowned, so the first step right wears a hat and
  // the second one only shows it.
  Catalogue().hats[1].bought = true;
  Open();
  Click(hats->rightButtonChangeDress->gameObject());
  EXPECT_EQ(Catalogue().hatCurrentIndex, 1) << "browsing an owned hat wears it";
  Click(hats->rightButtonChangeDress->gameObject());
  ASSERT_FALSE(Catalogue().hats[2].bought);
  EXPECT_EQ(Catalogue().hatCurrentIndex, 1);
  ASSERT_NE(hats->instantiatedDress, nullptr);
  // The mesh on the head is already hat 2 while the catalogue still says 1: a preview changes the
  // model, not the record.
  EXPECT_EQ(hats->instantiatedDress->GetComponent<engine::MeshRenderer>()->sharedMesh(),
            WardrobeArt::HatMesh(Catalogue().hats[2].obj));
  EXPECT_TRUE(hats->buyDressButton->gameObject()->activeSelf());
  Close();
  EXPECT_EQ(Catalogue().hatCurrentIndex, 1);
  ASSERT_NE(hats->instantiatedDress, nullptr);
  // Closing brings back the mesh of hat 1, the one the catalogue names as worn.
  EXPECT_EQ(hats->instantiatedDress->GetComponent<engine::MeshRenderer>()->sharedMesh(),
            WardrobeArt::HatMesh(Catalogue().hats[1].obj));
  EXPECT_EQ(hats->instantiatedDress->transform()->parent(), hats->playerHead);
}

TEST_F(WardrobeWorld, buying_a_coat_or_a_hat_is_announced_once_and_a_sign_not_at_all) {
  Game::test::Counter<> skinBought, hatBought;
  hub->SkinBought.Add([&] { skinBought(); });
  hub->HatBought.Add([&] { hatBought(); });
  const int coatPrice = Catalogue().skins[1].price, hatPrice = Catalogue().hats[1].price,
            signPrice = Catalogue().magic[1].price;
  // Exactly the sum of the three prices, so the zero balance at the end shows that the full sum
  // was taken, with no price skipped.
  Wallet().SetMoney(coatPrice + hatPrice + signPrice);
  Open();
  Click(wardrobe->rightButtonChangeSkin->gameObject());
  Click(wardrobe->buySkinButton->gameObject());
  EXPECT_TRUE(Catalogue().skins[1].bought);
  EXPECT_EQ(Catalogue().skinCurrentIndex, 1) << "a bought coat is worn";
  EXPECT_EQ(skinBought.count, 1);

  Click(hats->rightButtonChangeDress->gameObject());
  Click(hats->buyDressButton->gameObject());
  EXPECT_TRUE(Catalogue().hats[1].bought);
  EXPECT_EQ(Catalogue().hatCurrentIndex, 1);
  EXPECT_EQ(hatBought.count, 1);

  Click(signs->rightButtonChangeDress->gameObject());
  Click(signs->buyDressButton->gameObject());
  EXPECT_TRUE(Catalogue().magic[1].bought);
  EXPECT_EQ(Catalogue().magicCurrentIndex, 1);
  EXPECT_EQ(Wallet().Money(), 0);
  // Both counts are still 1 after the sign was bought, so that purchase raised neither event.
  EXPECT_EQ(skinBought.count, 1);
  EXPECT_EQ(hatBought.count, 1);
}

TEST_F(WardrobeWorld, a_coat_one_coin_short_cannot_be_bought) {
  Wallet().SetMoney(Catalogue().skins[1].price - 1);
  Open();
  Click(wardrobe->rightButtonChangeSkin->gameObject());
  EXPECT_FALSE(wardrobe->buySkinButton->interactable());
  // Called directly to get past the disabled button: the method has to refuse by itself, leaving
  // the coat unowned and the money untouched.
  wardrobe->BuySkin();
  EXPECT_FALSE(Catalogue().skins[1].bought);
  EXPECT_EQ(Wallet().Money(), Catalogue().skins[1].price - 1);
  // No click follows, so the button can only become usable by the window reacting to the wallet's
  // change.
  Wallet().SetMoney(Catalogue().skins[1].price);
  EXPECT_TRUE(wardrobe->buySkinButton->interactable()) << "the open window follows the wallet";
}

TEST_F(WardrobeWorld, closing_after_a_preview_puts_the_worn_coat_back_on) {
  Open();
  Click(wardrobe->rightButtonChangeSkin->gameObject());
  EXPECT_EQ(WornCoatTexture(), Coat(1));
  Close();
  // The carousel's position returns to the worn coat along with the texture, so reopening does not
  // start at the preview.
  EXPECT_EQ(wardrobe->currentIndexSkin, 0);
  EXPECT_EQ(WornCoatTexture(), Coat(0));
  Wallet().SetMoney(5);  // a wallet change while closed re-applies the worn coat
  EXPECT_EQ(WornCoatTexture(), Coat(0));
}

TEST_F(CustomizationWorld, the_portrait_shows_nothing_until_the_players_picture_is_taken) {
  // Calls the builder directly because Build also steps three frames, and by then the picture has
  // been taken.
  windows = BuildCustomizationWindows(*player->gameObject()->scene(), canvas->transform());
  engine::RawImage* portrait = windows.playerLook->avatar;
  ASSERT_NE(portrait, nullptr);
  ASSERT_EQ(portrait->texture(), nullptr);
  // With no texture yet, the image is hidden through its alpha, which goes to 1 once the picture
  // arrives.
  EXPECT_EQ(portrait->color().a, 0.f) << "an empty portrait draws a white square";
  engine.StepFrames(3);
  ASSERT_NE(portrait->texture(), nullptr);
  EXPECT_EQ(portrait->color().a, 1.f);
}

TEST_F(WardrobeWorld, the_player_model_wears_the_catalogue_and_has_a_portrait) {
  ASSERT_NE(windows.playerLook, nullptr);
  ASSERT_NE(windows.playerLook->playerTexture, nullptr);
  EXPECT_EQ(windows.playerLook->playerTexture->width(), PlayerCustomization::kPortraitSize);
  // The portrait displays the very texture that playerLook owns, not a copy.
  EXPECT_EQ(windows.playerLook->avatar->texture(), windows.playerLook->playerTexture.get());
  EXPECT_FLOAT_EQ(model->GetBlendShapeWeight(0), static_cast<float>(Catalogue().phenotype.eyes));
  ASSERT_NE(windows.playerLook->magicPlayer, nullptr);
  EXPECT_FALSE(windows.playerLook->magicPlayer->gameObject()->activeSelf()) << "sign 0 is none";
  Catalogue().magic[2].bought = true;
  // The data is edited by hand, so nothing announces the change and SetCustomization has to be
  // called to bring it onto the model.
  Catalogue().magicCurrentIndex = 2;
  windows.playerLook->SetCustomization();
  EXPECT_TRUE(windows.playerLook->magicPlayer->gameObject()->activeSelf());
}

}  // namespace
}  // namespace Quorvane::Menu::Customization::test
