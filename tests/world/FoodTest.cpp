/*
 * Follows food from being found to being used: the controller lists what is in reach, and the
 * pick-up button turns the first entry into stored food while the eat button turns it into health
 * and experience. Simple Snack objects test the list and the amounts; berries, apples and wolf
 * carcasses test the same path with real colliders, the player's animation and the spawner's pool.
 * The button press pays at once, but a lying piece leaves the world only when the player's eating
 * action begins.
 */
#include <gtest/gtest.h>

#include <set>

#include "progression/upgrades/PlayerUpgrades.h"
#include "tests/world/WorldFixture.h"
#include "world/AnimalBot.h"
#include "world/Eatable.h"
#include "world/EatableBot.h"
#include "world/IEatable.h"

namespace Quorvane::Game::test {
namespace {

using engine::Vector3;

// Food is something that lives in a scene, so the food list can tell when it is gone.
struct Snack : engine::Object, IEatable {
  // A count and not a flag, so that being eaten twice would show.
  int eaten = 0;
  void Eaten() override { ++eaten; }
};

class FoodTest : public WorldFixture {
 protected:
  FoodTest() {
    RegisterWorldTemplates(world);
    RegisterSpecies(Species("Wolf", Temperament::Aggressive));
    Frames(3);  // the player lands
  }
  // The player's animal and its state tags as the eating code reads them.
  engine::Animal& Animal() { return *player->playerAnimal; }
};

TEST(FoodAmountTest, the_hunter_chance_adds_up_to_two_units_with_strict_comparisons) {
  struct Case {
    float chance, r1, r2;
    int expected;
  } cases[] = {{0, 0, 0, 1},          {0, 1, 1, 1},      {1.5f, 0.99f, 0.49f, 3}, {1.5f, 1, 0.5f, 2},
               {1.5f, 0.2f, 0.7f, 2}, {2, 1, 0.999f, 3}, {0.5f, 0.5f, 0, 1},      {0.5f, 0.4f, 0, 2}};
  for (const Case& c : cases)
    EXPECT_EQ(FoodController::FoodAmount(c.chance, c.r1, c.r2), c.expected)
        << "c=" << c.chance << " r1=" << c.r1 << " r2=" << c.r2;
}

TEST_F(FoodTest, picking_up_adds_one_to_three_units_as_the_hunter_chance_allows) {
  struct Case {
    float chance;
    std::set<int> amounts;
  } cases[] = {{0, {1}}, {1.5f, {2, 3}}, {2, {3}}};
  // Only the chance is read: the formula's object stays asleep.
  auto* upgrades = engine::GameObject::Create("Upgrades", false)->AddComponent<Menu::Upgrades::PlayerUpgrades>();
  food->playerUpgrades = upgrades;
  for (const Case& c : cases) {
    upgrades->currentHunterChanceToGetMoreFood = c.chance;
    std::set<int> seen;
    // Sixty draws make it very unlikely that a chance of 1.5 shows just one of its two amounts.
    for (int i = 0; i < 60; ++i) {
      Snack snack;
      food->FoodFound(&snack);
      int before = Wallet().Food();
      pickUp->Press();
      seen.insert(Wallet().Food() - before);
      EXPECT_EQ(snack.eaten, 1);
    }
    EXPECT_EQ(seen, c.amounts) << "c=" << c.chance;
  }
}

TEST_F(FoodTest, food_gone_while_listed_is_passed_over) {
  Snack kept;
  {
    Snack gone;
    // The food that will vanish is listed first, so the press has to step over its dead entry to
    // reach the one still there.
    food->FoodFound(&gone);
    food->FoodFound(&kept);
  }
  pickUp->Press();
  EXPECT_EQ(kept.eaten, 1);
  EXPECT_TRUE(food->eatables.empty());
}

TEST_F(FoodTest, eating_heals_ten_up_to_the_maximum_and_always_gives_two_experience) {
  player->SetMaxHealth(30);
  player->SetHealth(15);
  int xp = PlayerRecord().CurrentXp();
  Snack first, second;
  food->FoodFound(&first);
  food->FoodFound(&second);
  // Listing the first snack again neither adds an entry nor moves it behind the second.
  food->FoodFound(&first);
  EXPECT_EQ(food->eatables.size(), 2u) << "no duplicates";
  eat->Press();
  EXPECT_EQ(first.eaten, 1) << "the food found first goes first";
  EXPECT_EQ(second.eaten, 0);
  EXPECT_FLOAT_EQ(player->Health(), 25);
  EXPECT_TRUE(ButtonsShown()) << "the second is still in reach";
  // Health goes from 25 to 30 and not 35, as the maximum cuts the gain short. Experience is paid
  // in full, so two meals give 4.
  eat->Press();
  EXPECT_FLOAT_EQ(player->Health(), 30);
  EXPECT_EQ(PlayerRecord().CurrentXp(), xp + 4);
  EXPECT_FALSE(ButtonsShown());
  eat->Press();
  EXPECT_EQ(PlayerRecord().CurrentXp(), xp + 4) << "nothing in reach, nothing happens";
}

TEST_F(FoodTest, a_lying_piece_vanishes_when_the_eating_action_begins) {
  auto* piece = PlaceBot<Eatable>(WorldTemplates::kBerries, {0.5f, 0, 0.5f});
  Frames(3);
  ASSERT_EQ(food->eatables.size(), 1u) << "the player stands in its reach";
  EXPECT_TRUE(ButtonsShown());
  pickUp->Press();
  EXPECT_EQ(Wallet().Food(), 1);
  EXPECT_FALSE(ButtonsShown());
  EXPECT_TRUE(piece->gameObject()->activeSelf());
  // The action starts some frames after the press, so the loop waits up to ten and stops on the
  // frame in which the piece goes. The animation state is then read at that very moment.
  for (int i = 0; i < 10 && piece->gameObject()->activeSelf(); ++i) Frames(1);
  EXPECT_FALSE(piece->gameObject()->activeSelf());
  EXPECT_TRUE(Animal().CurrentStateHasTag("Action"));
  EXPECT_FALSE(Animal().Action);
  EXPECT_EQ(Animal().actionID, -1);
  EXPECT_FALSE(bots->Contains(piece));
}

TEST_F(FoodTest, food_eaten_in_a_jump_is_paid_for_but_stays_in_the_world) {
  auto* piece = PlaceBot<Eatable>(WorldTemplates::kApple, {0.5f, 0, 0.5f});
  Frames(3);
  ASSERT_EQ(food->eatables.size(), 1u);
  Animal().SetJump(true);
  // The jump has to be under way before the button is pressed, since the refusal depends on the
  // animal's current state.
  for (int i = 0; i < 10 && !Animal().CurrentStateHasTag("Jump"); ++i) Frames(1);
  ASSERT_TRUE(Animal().CurrentStateHasTag("Jump"));
  int xp = PlayerRecord().CurrentXp();
  eat->Press();
  EXPECT_EQ(PlayerRecord().CurrentXp(), xp + 2);
  EXPECT_TRUE(food->eatables.empty());
  // Long enough to show that the eating action was refused and not merely put off until after the
  // jump.
  Seconds(2);
  EXPECT_TRUE(piece->gameObject()->activeSelf()) << "refused: it still lies there";
  // Walking out of its reach and back lists it again.
  player->transform()->SetPosition({10, 0, 10});
  Frames(3);
  player->transform()->SetPosition({0, 0, 0});
  Frames(3);
  EXPECT_EQ(food->eatables.size(), 1u);
}

TEST_F(FoodTest, a_carcass_is_food_once_dead_and_withdraws_when_it_goes_back_to_the_pool) {
  auto* beside = PlaceBot<AnimalBot>("Wolf", {1.2f, 0, 0});
  auto* away = PlaceBot<AnimalBot>("Wolf", {20, 0, 0});
  Frames(3);
  EXPECT_TRUE(food->eatables.empty()) << "a living animal is no food";
  beside->GetHit(nullptr, 100);
  away->GetHit(nullptr, 100);
  // No frame has run since the hits: the near carcass is listed at once, while the one 20 units
  // away is dead but out of reach.
  ASSERT_EQ(food->eatables.size(), 1u) << "killed beside the player: food at once";
  Frames(3);
  ASSERT_EQ(food->eatables.size(), 1u) << "and still food while the player stays beside it";
  EXPECT_TRUE(ButtonsShown());
  player->transform()->SetPosition(away->transform()->position() + Vector3(0.5f, 0, 0));
  Frames(3);
  ASSERT_EQ(food->eatables.size(), 1u) << "left the first, reached the second";
  EXPECT_EQ(food->eatables.front(), away->gameObject()->GetComponentInChildren<EatableBot>());
  // Its corpse time runs out with the player beside it.
  Seconds(20);
  EXPECT_FALSE(away->gameObject()->activeSelf());
  EXPECT_FALSE(beside->gameObject()->activeSelf());
  EXPECT_TRUE(food->eatables.empty());
  EXPECT_FALSE(ButtonsShown());
}

TEST_F(FoodTest, picking_up_a_carcass_gives_the_animal_back_at_once) {
  auto* prey = PlaceBot<AnimalBot>("Wolf", {1.2f, 0, 0});
  Frames(3);
  prey->GetHit(nullptr, 100);
  ASSERT_EQ(food->eatables.size(), 1u);
  pickUp->Press();
  // Checked without stepping a frame: unlike a lying piece, a carcass does not wait for the
  // player's action to begin.
  EXPECT_FALSE(prey->gameObject()->activeSelf());
  EXPECT_TRUE(food->eatables.empty());
  EXPECT_EQ(Wallet().Food(), 1);
}

}  // namespace
}  // namespace Quorvane::Game::test
