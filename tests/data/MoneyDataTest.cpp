/*
 * Checks that MoneyData stores whatever it is given and calls the subscribers of the counter
 * written, synchronously and even when the value stays the same.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/MoneyData.h"

using Quorvane::Data::MoneyData;

TEST(MoneyData, every_write_notifies_its_own_counter_even_of_the_same_value) {
  MoneyData wallet;
  int money = 0, food = 0;
  wallet.MoneyChanged.Add([&] { ++money; });
  wallet.FoodChanged.Add([&] { ++food; });
  wallet.SetMoney(5);
  wallet.SetMoney(5);
  wallet.SetFood(-2);  // no bounds: spenders test before they write
  EXPECT_EQ(money, 2);
  EXPECT_EQ(food, 1);
  EXPECT_EQ(wallet.Money(), 5);
  EXPECT_EQ(wallet.Food(), -2);
}

TEST(MoneyData, a_write_from_inside_a_notification_notifies_again_with_the_newer_value) {
  MoneyData wallet;
  std::vector<int> seen;
  wallet.MoneyChanged.Add([&] {
    seen.push_back(wallet.Money());
    // The test for 10 ends the recursion: the nested write notifies with 11, which writes nothing
    // more.
    if (wallet.Money() == 10) wallet.SetMoney(11);
  });
  wallet.SetMoney(10);
  EXPECT_EQ(seen, (std::vector<int>{10, 11}));
}

TEST(MoneyData, a_removed_subscriber_hears_no_more_changes) {
  struct Label {
    int calls = 0;
    void Refresh() { ++calls; }
  } label;
  MoneyData wallet;
  wallet.SetMoney(1);  // no subscriber: only stores
  wallet.MoneyChanged.Add(&label, &Label::Refresh);
  wallet.SetMoney(2);
  // Remove finds the subscription by the same object and method pair that Add was given.
  wallet.MoneyChanged.Remove(&label, &Label::Refresh);
  wallet.SetMoney(3);
  EXPECT_EQ(label.calls, 1);
}
