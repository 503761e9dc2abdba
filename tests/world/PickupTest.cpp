/*
 * Checks how coins and health packs are collected, mostly by calling OnTriggerEnter directly, and
 * in two tests by letting stepped frames produce the contact. The fixture sets up an item
 * controller with its periodic spawning pushed far away and records the hub's score and coin
 * events. Items come from the pool through Place, which also enters them in the controller's list,
 * so a test can follow a pickup from contact to wallet, popup, events and reuse.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/TextMesh.h"
#include "tests/world/WorldFixture.h"
#include "world/CoinItem.h"
#include "world/HealthPackItem.h"
#include "world/ItemController.h"

namespace Quorvane::Game::test {
namespace {

using engine::Vector3;

class PickupTest : public WorldFixture {
 protected:
  PickupTest() {
    RegisterWorldTemplates(world);
    items = engine::GameObject::Create("Items")->AddComponentWith<ItemController>([this](ItemController& c) {
      c.spawnTime = 1e6f;
      c.popup = popups;
      c.player = player;
    });
    hub->ScoresChanged.Add([this](int v) { scores.push_back(v); });
    hub->CoinPicked.Add([this] { ++coinsPicked; });
    Frames(3);
  }
  // Does by hand what a spawn must leave behind: the item knows its controller and the controller
  // lists the object. The template behind the name must carry a T, because the component is used
  // without a null check.
  template <class T>
  T* Place(const char* name, Vector3 at) {
    engine::GameObject* obj = pool->Acquire(name, at, engine::math::Identity());
    T* item = obj->GetComponent<T>();
    item->itemController = items;
    items->spawnedObjects.emplace_back(obj);
    return item;
  }
  engine::Collider* PlayerCollider() { return player->GetComponent<engine::Collider>(); }

  ItemController* items = nullptr;
  std::vector<int> scores;
  int coinsPicked = 0;
};

TEST_F(PickupTest, a_coin_pays_once_per_life_even_for_two_contacts_at_once) {
  auto* coin = Place<CoinItem>(WorldTemplates::kCoin, {5, 0, 5});
  Frames(1);
  coin->OnTriggerEnter(PlayerCollider());
  // This contact reaches a coin that has already been collected, so the totals below must still be
  // those of one pickup: 1 money, one score event with 5, one popup.
  coin->OnTriggerEnter(PlayerCollider());
  EXPECT_EQ(Wallet().Money(), 1);
  EXPECT_EQ(scores, std::vector<int>{5});
  EXPECT_EQ(coinsPicked, 1);
  EXPECT_EQ(PopupTexts(), std::vector<std::string>{"+1"});
  EXPECT_FALSE(coin->gameObject()->activeSelf());
  EXPECT_FALSE(items->Contains(coin->gameObject()));

  // The pool hands back the instance collected above, so whatever blocked its second contact has
  // to be reset when it is acquired again.
  auto* again = Place<CoinItem>(WorldTemplates::kCoin, {6, 0, 6});
  ASSERT_EQ(again, coin) << "the same instance, reused";
  again->OnTriggerEnter(PlayerCollider());
  EXPECT_EQ(Wallet().Money(), 2) << "collectable again in its new life";
}

TEST_F(PickupTest, only_the_player_collects) {
  auto* coin = Place<CoinItem>(WorldTemplates::kCoin, {5, 0, 5});
  engine::GameObject* other = engine::GameObject::Create("Fox");
  other->transform()->SetPosition({5, 0, 5});
  other->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
  Frames(3);
  EXPECT_TRUE(coin->gameObject()->activeSelf());
  EXPECT_EQ(Wallet().Money(), 0);
}

TEST_F(PickupTest, walking_into_a_coin_collects_it) {
  auto* coin = Place<CoinItem>(WorldTemplates::kCoin, {0, 0, 2.5f});
  Frames(3);
  ASSERT_TRUE(coin->gameObject()->activeSelf());
  player->playerAnimal->SetMovementAxes(0, 1);
  // Gives up after 120 frames, which is 2 seconds at 60 frames per second, so a missed contact
  // fails the test instead of hanging it.
  for (int i = 0; i < 120 && coin->gameObject()->activeSelf(); ++i) Frames(1);
  EXPECT_FALSE(coin->gameObject()->activeSelf());
  EXPECT_EQ(Wallet().Money(), 1);
  EXPECT_EQ(coinsPicked, 1);
}

TEST_F(PickupTest, a_health_pack_shows_plus_ten_in_green_and_goes_back) {
  auto* pack = Place<HealthPackItem>(WorldTemplates::kHealthPack, {5, 0, 5});
  pack->OnTriggerEnter(PlayerCollider());
  ASSERT_EQ(popups->popups.size(), 1u);
  auto* text = popups->popups.front()->GetComponent<engine::TextMesh>();
  EXPECT_EQ(text->text(), "+10");
  engine::Color green = text->color();
  // Alpha is replaced by 1 on the actual side, so the check covers the hue and not the popup's
  // opacity at this moment.
  EXPECT_EQ((engine::Color{green.r, green.g, green.b, 1}), (engine::Color{0, 1, 0, 1}));
  EXPECT_FALSE(pack->gameObject()->activeSelf());
  EXPECT_TRUE(scores.empty());
}

TEST_F(PickupTest, items_laid_out_at_start_lie_on_the_ground_as_spawned_items) {
  auto* laid = engine::GameObject::Create("Laid")->AddComponentWith<ItemController>([this](ItemController& c) {
    c.spawnTime = 1e6f;
    c.mask = 1 << kGround;
    c.player = player;
    // An entry is a template name with x and z; the height comes from the ground below. The
    // unknown name must be skipped without stopping the rest, which leaves one object at (3, 0,
    // 4).
    c.startItems = {{WorldTemplates::kCoin, 3, 4}, {"NoSuchItem", 1, 1}};
  });
  Frames(1);
  ASSERT_EQ(laid->spawnedObjects.size(), 1u);
  engine::GameObject* coin = laid->spawnedObjects.front().Get();
  EXPECT_EQ(coin->GetComponent<CoinItem>()->itemController, laid);
  Vector3 at = coin->transform()->position();
  EXPECT_NEAR(at.x, 3, 1e-4f);
  EXPECT_NEAR(at.y, 0, 1e-3f);
  EXPECT_NEAR(at.z, 4, 1e-4f);
}

}  // namespace
}  // namespace Quorvane::Game::test
