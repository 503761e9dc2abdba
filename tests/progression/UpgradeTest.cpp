/*
 * Checks upgrade prices and the upgrade window: opening, the rows it builds, buying, and how it
 * follows the wallet. Opening the window stops game time, so the tests advance real time to let
 * the panel grow in. A purchase runs from a row's button through the wallet and the upgrade level
 * to the Upgraded event, the save file and the player's stats, and the list is then rebuilt. Rows
 * are therefore looked up again for each check and not kept.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "data/MoneyData.h"
#include "data/UpgradeData.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/achievements/AchievementController.h"
#include "progression/scenes/ProgressionIcons.h"
#include "progression/upgrades/UpgradeController.h"
#include "progression/upgrades/UpgradeElement.h"
#include "tests/progression/ProgressionWorld.h"

namespace Quorvane::Progression::test {
namespace {

using Menu::Upgrades::UpgradeController;
using Menu::Upgrades::UpgradeData;
using Menu::Upgrades::UpgradeElement;

// Prices don't scale exactly with the start price: at level 1 a start of 50 gives 131, yet 150
// gives 390 and not 3 x 131 = 393. The table therefore lists exact whole numbers, and a change in
// rounding or float width would show up here.
TEST(UpgradePrice, follows_the_single_precision_rule_for_each_level) {
  struct Case {
    int startPrice;
    std::vector<int> prices;  // levels 0..5
  };
  const Case cases[] = {{50, {50, 131, 271, 471, 731, 1051}},
                        {100, {100, 261, 541, 941, 1461, 2101}},
                        {150, {150, 390, 810, 1410, 2190, 3150}}};
  for (const Case& c : cases) {
    UpgradeData::UpgradeInfo info;
    info.startPrice = c.startPrice;
    for (int level = 0; level < static_cast<int>(c.prices.size()); ++level) {
      info.currentUpgradeLevel = level;
      EXPECT_EQ(info.Price(), c.prices[static_cast<size_t>(level)]) << "start " << c.startPrice << " level " << level;
    }
  }
}

class UpgradeScreen : public ProgressionWorld {
 protected:
  UpgradeScreen() {
    screen = BuildUpgradeWindow(canvas->transform());
    engine.Step();
    life = data->upgradeData->GetUpgradeByName("lifeUpgradeName");
    Upgraded = UpgradeController::Upgraded.Add([this] { ++upgradedCount; });
  }
  // The event is shared by the whole program and its handler captures this fixture. Left
  // subscribed, it would write to a destroyed object when a later test raises the event.
  ~UpgradeScreen() override { UpgradeController::Upgraded.Remove(Upgraded); }

  // Steps real seconds because the open window holds game time at zero.
  void OpenAndSettle() {
    Click(screen->openButton->gameObject());
    StepRealSeconds(0.6f);  // the panel grows in over half a second of real time
  }
  // Looks the row up on each call, since a purchase or a coin change replaces the rows; a pointer
  // kept across one would refer to an old row. An index outside the list throws.
  UpgradeElement* Row(int i) const {
    return screen->upgradesElementList.at(static_cast<size_t>(i))->GetComponent<UpgradeElement>();
  }
  // A pip counts as filled when its "Enabled" child is active.
  static int FilledPips(const UpgradeElement& row) {
    int n = 0;
    for (auto* pip : row.indicatorElements) n += pip->transform()->Find("Enabled")->gameObject()->activeSelf();
    return n;
  }

  UpgradeController* screen = nullptr;
  UpgradeData::UpgradeInfo* life = nullptr;
  engine::Event<>::Token Upgraded = 0;
  int upgradedCount = 0;
};

TEST_F(UpgradeScreen, opens_over_stopped_time_with_a_row_per_upgrade_and_closes_resuming_it) {
  // The checks below compare row 0 with the life upgrade, so they rely on it being first in the
  // data.
  ASSERT_EQ(data->upgradeData->elements[0].name, "lifeUpgradeName");
  Click(screen->openButton->gameObject());
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
  // Right after the click the panel is active but still has no width.
  EXPECT_EQ(screen->upgradeRect->localScale().x, 0.f);
  StepRealSeconds(0.6f);
  EXPECT_FLOAT_EQ(screen->upgradeRect->localScale().x, 1.f) << "the panel grows in on real time";

  ASSERT_EQ(screen->upgradesElementList.size(), data->upgradeData->elements.size());
  UpgradeElement* first = Row(0);
  EXPECT_EQ(first->nameText->text(), engine::Localization::Shared().Get("lifeUpgradeName"));
  EXPECT_EQ(first->priceText->text(), std::to_string(life->Price()));
  // One pip for each level that can be bought, filled or not.
  EXPECT_EQ(static_cast<int>(first->indicatorElements.size()), life->maxUpgradeLevel);
  EXPECT_EQ(FilledPips(*first), 0);
  for (const auto& e : data->upgradeData->elements) EXPECT_TRUE(HasIcon(e.elementSprite)) << e.elementSprite;
  EXPECT_EQ(first->avatar->sprite()->textureName, life->elementSprite);

  Click(screen->closeButton->gameObject());
  EXPECT_FALSE(screen->upgradeGameobject->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

// Closed and reopened again and again, one frame of game time apart, then held still by the window: at
// whatever game time the reopening falls, the old rows go in that frame, so that a click by path lands on a
// row of the new list.
TEST_F(UpgradeScreen, reopening_while_time_stands_still_leaves_only_the_new_rows) {
  // The achievement window goes through the same steps, so both lists are held to the same rule.
  auto* achievements = BuildAchievementWindow(canvas->transform());
  engine.Step();
  struct Window {
    engine::GameObject *open, *close;
    engine::Transform* container;
    // A function and not a stored list, because each reopening puts new row objects into it.
    std::function<std::vector<engine::GameObject*>()> rows;
  } windows[] = {
      {screen->openButton->gameObject(), screen->closeButton->gameObject(), screen->container,
       [this] { return screen->upgradesElementList; }},
      {achievements->openButton->gameObject(), achievements->closeButton->gameObject(), achievements->container,
       [achievements] { return achievements->achievementElements; }},
  };
  for (const Window& w : windows) {
    Click(w.open);
    for (int reopening = 0; reopening < 12; ++reopening) {
      StepRealSeconds(0.6f);  // the panel grows in
      Click(w.close);
      engine.Step();  // one frame of game time
      Click(w.open);
      // With game time at zero, a removal that waits for game time to pass would never finish; the
      // old rows must be gone after the single step that follows.
      ASSERT_EQ(engine::Time::timeScale(), 0.f);
      engine.Step();
      const std::vector<engine::GameObject*> rows = w.rows();
      ASSERT_FALSE(rows.empty());
      // Old rows still waiting to be destroyed would make the container hold more children than
      // the list.
      EXPECT_EQ(w.container->childCount(), static_cast<int>(rows.size())) << "reopening " << reopening;
      // Turning the new first row into a path and back must give the same object; a leftover row
      // with the same path could be found in its place.
      EXPECT_EQ(engine::EventSystem::FindByPath(engine::EventSystem::PathOf(rows.front())), rows.front());
    }
    StepRealSeconds(0.6f);
    // Closes the window so that time runs again and nothing covers the next one.
    Click(w.close);
  }
}

TEST_F(UpgradeScreen, buying_with_exactly_the_price_leaves_no_coins_raises_the_level_and_saves) {
  // Any file found after the purchase must then have been written by it.
  RemoveSaveFile();
  // The edge case: money equal to the price is enough, and the balance must reach 0.
  Wallet().SetMoney(life->Price());
  const float healthBefore = player->MaxHealth();
  OpenAndSettle();
  ASSERT_TRUE(Row(0)->buyButton->IsInteractable());

  Click(Row(0)->buyButton->gameObject());
  EXPECT_EQ(life->currentUpgradeLevel, 1);
  EXPECT_EQ(Wallet().Money(), 0);
  EXPECT_EQ(upgradedCount, 1);
  EXPECT_TRUE(SaveFileExists());
  // The test never calls the formula; the purchase's own event has to bring the 2 extra health of
  // the first life level.
  EXPECT_FLOAT_EQ(player->MaxHealth(), healthBefore + 2);

  // The rebuilt row shows the next price, one filled pip, and a button the empty wallet cannot use.
  EXPECT_EQ(Row(0)->priceText->text(), std::to_string(life->Price()));
  EXPECT_EQ(FilledPips(*Row(0)), 1);
  EXPECT_FALSE(Row(0)->buyButton->IsInteractable());
  EXPECT_EQ(screen->moneyText->text(), "0");
}

TEST_F(UpgradeScreen, one_coin_short_the_button_is_off_and_buying_changes_nothing) {
  Wallet().SetMoney(life->Price() - 1);
  OpenAndSettle();
  EXPECT_FALSE(Row(0)->buyButton->IsInteractable());
  // Uses the event system directly, because the fixture's Click would fail the test on a press
  // that doesn't land.
  EXPECT_FALSE(engine::EventSystem::Click(Row(0)->buyButton->gameObject()));
  // Goes round the disabled button to show that the purchase itself also refuses when the money is
  // one short.
  Row(0)->ApplyUpgrade(*life);
  EXPECT_EQ(life->currentUpgradeLevel, 0);
  EXPECT_EQ(Wallet().Money(), life->Price() - 1);
  EXPECT_EQ(upgradedCount, 0);
}

TEST_F(UpgradeScreen, at_the_maximum_level_the_pips_are_full_and_a_press_buys_nothing) {
  life->currentUpgradeLevel = life->maxUpgradeLevel;
  Wallet().SetMoney(1'000'000);
  OpenAndSettle();
  EXPECT_EQ(FilledPips(*Row(0)), life->maxUpgradeLevel);
  // An affordable price keeps the button live at the top; its press only rebuilds the list.
  ASSERT_TRUE(Row(0)->buyButton->IsInteractable());
  Click(Row(0)->buyButton->gameObject());
  EXPECT_EQ(life->currentUpgradeLevel, life->maxUpgradeLevel);
  // Neither money nor level moves, and no event is raised, however much the wallet holds.
  EXPECT_EQ(Wallet().Money(), 1'000'000);
  EXPECT_EQ(upgradedCount, 0);
}

TEST_F(UpgradeScreen, the_coin_label_follows_the_wallet_and_open_rows_follow_prices) {
  Wallet().SetMoney(37);
  EXPECT_EQ(screen->moneyText->text(), "37");
  OpenAndSettle();
  EXPECT_FALSE(Row(0)->buyButton->IsInteractable());
  // The window stays open here, so the row's button can only come alive through the wallet's
  // change.
  Wallet().SetMoney(life->Price());
  EXPECT_TRUE(Row(0)->buyButton->IsInteractable()) << "a coin change rebuilds the open list";
  EXPECT_EQ(screen->moneyText->text(), std::to_string(life->Price()));
}

}  // namespace
}  // namespace Quorvane::Progression::test
