/*
 * Checks that a MoneyTextRefresh component keeps a Text label equal to the money counter and drops
 * its subscription once its object is destroyed.
 */
#include "data/MoneyTextRefresh.h"

#include "engine/ui/Text.h"
#include "tests/data/SaveWorld.h"

using namespace Quorvane::Data;

using MoneyTextRefreshTest = test::SaveWorld;

TEST_F(MoneyTextRefreshTest, label_shows_the_coins_from_its_start_and_stops_listening_when_destroyed) {
  assets->moneyData.SetMoney(37);
  auto* go = engine::GameObject::Create("Coins");
  auto* label = go->AddComponent<engine::Text>();
  go->AddComponentWith<MoneyTextRefresh>([&](MoneyTextRefresh& r) { r.moneyText = label; });
  engine.Step();
  EXPECT_EQ(label->text(), "37");
  assets->moneyData.SetMoney(assets->moneyData.Money() + 1);
  // No engine step runs since the write, so the notification itself must have updated the text.
  EXPECT_EQ(label->text(), "38");

  engine::Destroy(go);
  engine.Step();
  EXPECT_FALSE(assets->moneyData.MoneyChanged.HasSubscribers());
}
