/*
 * Checks the callback list of Event and the repeatability and bounds of Random. Listeners record
 * what reached them, so a test compares whole sequences, which shows order and recipient as well
 * as the number of calls.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {

struct Listener {
  std::vector<int> got;
  void OnValue(int v) { got.push_back(v); }
  // The sign tells the two methods apart: Invoke(3) leaves 3 through one and -3 through the other.
  void OnOther(int v) { got.push_back(-v); }
};

TEST(EventTest, removing_an_equal_callback_takes_only_that_object_and_method) {
  Event<int> e;
  Listener a, b;
  e.Add(&a, &Listener::OnValue);
  e.Add(&a, &Listener::OnOther);
  e.Add(&b, &Listener::OnValue);
  e.Remove(&a, &Listener::OnValue);
  e.Invoke(3);
  EXPECT_EQ(a.got, (std::vector<int>{-3}));
  EXPECT_EQ(b.got, (std::vector<int>{3}));
  e.Remove(&a, &Listener::OnValue);  // not subscribed any more: nothing happens
  EXPECT_EQ(e.SubscriberCount(), 2u);
}

TEST(EventTest, subscribers_run_in_order_and_may_unsubscribe_during_invoke) {
  Event<> e;
  std::vector<int> order;
  // Declared before the first callback, which captures it by reference; the real token is stored
  // before Invoke reads it.
  Event<>::Token second = 0;
  e.Add([&] {
    order.push_back(1);
    e.Remove(second);
  });
  second = e.Add([&] { order.push_back(2); });
  e.Invoke();  // the list in force when the call started still runs
  e.Invoke();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 1}));
}

TEST(RandomTest, seeded_generator_repeats_and_ranges_keep_their_ends) {
  Random::InitState(7);
  std::vector<int> a;
  for (int i = 0; i < 20; ++i) a.push_back(Random::Range(0, 3));
  Random::InitState(7);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 3), a[static_cast<size_t>(i)]);
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(2, 5);
    // Whole numbers leave out the upper end, while floats may reach it.
    EXPECT_TRUE(v >= 2 && v < 5);
    float f = Random::Range(1.f, 2.f);
    EXPECT_TRUE(f >= 1.f && f <= 2.f);
  }
  // Equal ends are allowed and give that value.
  EXPECT_EQ(Random::Range(4, 4), 4);
}

}  // namespace
