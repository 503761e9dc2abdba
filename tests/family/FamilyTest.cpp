/*
 * Checks the rules of the family controller and its screen in the small FamilyWorld instead of the
 * whole game scene: how mates are named, when a baby is allowed, renaming, feeding, skill points
 * and the order of rows. A test typically puts records straight into the character list, opens the
 * screen so that rows are built from them, presses a button in a row and compares the records, the
 * wallet or the message shown. Actions can rebuild the rows, so tests fetch a row again with
 * Row(i) after a press instead of keeping the old pointer.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Time.h"
#include "engine/ui/InputField.h"
#include "family/FamilySkin.h"
#include "game/Player.h"
#include "tests/family/FamilyWorld.h"

namespace Quorvane::Family::test {
namespace {

// Looks up the localized text of every key. Because the result is a set, two keys with the same
// text collapse into one, which is what the size check in the next test relies on.
std::set<std::string> Texts(const std::array<std::string, FamilyController::kNameCount>& keys) {
  std::set<std::string> out;
  for (const auto& k : keys) out.insert(engine::Localization::Shared().Get(k));
  return out;
}

TEST_F(FamilyWorld, a_male_players_mate_is_female_with_a_free_name_and_a_second_mate_is_refused) {
  ASSERT_EQ(PlayerRecord().gender, SkillData::Gender::Male);
  const auto females = Texts(family.controller->femaleNames);
  ASSERT_EQ(females.size(), 20u) << "the twenty names must be distinct texts";
  // Four babies already carry female names; the mate's must be another one.
  auto name = females.begin();
  // Takes the first four texts in the set's sorted order, so the names already in use are
  // distinct.
  for (int i = 0; i < 4; ++i) AddMember(*name++, SkillData::CharType::Baby);

  SkillData::CharacterSkills* mate = family.controller->AddConsort();
  ASSERT_NE(mate, nullptr);
  EXPECT_EQ(mate->charType, SkillData::CharType::Consort);
  EXPECT_EQ(mate->gender, SkillData::Gender::Female);
  EXPECT_TRUE(females.count(mate->Name()));
  // The count includes the mate itself, so 1 means nobody else carries the name.
  int named = 0;
  for (const auto& c : Characters()) named += c->Name() == mate->Name();
  EXPECT_EQ(named, 1);
  // A refused second mate gives null and leaves no extra record in the list.
  EXPECT_EQ(family.controller->AddConsort(), nullptr);
  EXPECT_EQ(data->skillData->GetCharsOfType(SkillData::CharType::Consort).size(), 1u);
}

TEST_F(FamilyWorld, a_female_players_mate_is_male) {
  // Set before AddConsort, which picks the mate's gender and name list from the player's record.
  PlayerRecord().gender = SkillData::Gender::Female;
  SkillData::CharacterSkills* mate = family.controller->AddConsort();
  ASSERT_NE(mate, nullptr);
  EXPECT_EQ(mate->gender, SkillData::Gender::Male);
  EXPECT_TRUE(Texts(family.controller->maleNames).count(mate->Name()));
}

TEST_F(FamilyWorld, the_baby_button_follows_the_level_rule_at_each_threshold) {
  struct Case {
    int babies, level;
    const char* refusal;  // null: a baby is made
  };
  // Pairs on both sides of each threshold: with one baby, level 5 is refused and level 6 accepted.
  // All cases run in one world where babies and levels only grow, so the order matters.
  const Case cases[] = {
      {0, 2, "familyMustBeAtLvl3"},        {0, 3, nullptr},  {1, 5, "familyMustBeAtLvl6"},   {1, 6, nullptr},
      {2, 9, "familyMustBeAtLvl10"},       {2, 10, nullptr}, {3, 19, "familyMustBeAtLvl20"}, {3, 20, nullptr},
      {4, 30, "familyCantHaveChildrenNow"}};
  AddMember("Mate", SkillData::CharType::Consort);
  PlayerRecord().SetName("Rex");
  int made = 0;
  Game::test::Counter<> babyMade;
  hub->BabyMake.Add([&] { babyMade(); });
  for (const Case& c : cases) {
    // Adds only the babies still lacking. The baby made by case {0, 3} already serves {1, 5}, so
    // in this order the loop has work only if an earlier case failed to make one.
    while (static_cast<int>(data->skillData->GetCharsOfType(SkillData::CharType::Baby).size()) < c.babies)
      AddMember("Baby" + std::to_string(made++), SkillData::CharType::Baby);
    RaisePlayerTo(c.level);
    // The screen is opened once and stays open; refilling it brings the rows up to date with
    // records changed behind its back.
    if (!family.screen->familyPanel->activeSelf()) OpenScreen();
    family.screen->FillContainerWithData();
    FamilyElement* mateRow = Row(1);
    ASSERT_TRUE(mateRow->makeBabyBtn->gameObject()->activeSelf());
    EXPECT_FALSE(Row(0)->makeBabyBtn->gameObject()->activeSelf()) << "only the mate's row has the button";
    // Doubles as the index of the next record: with 3 characters before the press, the new baby is
    // Characters()[3].
    const size_t before = Characters().Count();
    const int eventsBefore = babyMade.count;
    mateRow->makeBabyBtn->Press();
    if (c.refusal) {
      EXPECT_EQ(Characters().Count(), before) << c.babies << " babies at level " << c.level;
      // The level refusals start with the player's name, here "Rex"; the refusal at four babies is
      // the bare text.
      const std::string expected = c.babies == 4 ? L(c.refusal) : PlayerRecord().Name() + " " + L(c.refusal);
      EXPECT_EQ(Message(), expected);
    } else {
      EXPECT_EQ(Characters().Count(), before + 1) << c.babies << " babies at level " << c.level;
      EXPECT_EQ(Characters()[before]->charType, SkillData::CharType::Baby);
      EXPECT_EQ(babyMade.count, eventsBefore + 1);
      EXPECT_EQ(family.screen->familyElements.size(), Characters().Count()) << "one more row";
      ++made;
    }
  }
}

// At five babies the button disappears, whereas at four it is still shown and answers with a
// refusal.
TEST_F(FamilyWorld, five_babies_hide_the_button) {
  AddMember("Mate", SkillData::CharType::Consort);
  for (int i = 0; i < 5; ++i) AddMember("Baby" + std::to_string(i), SkillData::CharType::Baby);
  OpenScreen();
  EXPECT_FALSE(Row(1)->makeBabyBtn->gameObject()->activeSelf());
}

TEST_F(FamilyWorld, renaming_checks_length_and_identical_names_and_restores_the_old_name) {
  SkillData::CharacterSkills* mate = AddMember("Luna", SkillData::CharType::Consort);
  SkillData::CharacterSkills* baby = AddMember("Pip", SkillData::CharType::Baby);
  AddMember("A", SkillData::CharType::Baby);
  OpenScreen();
  EXPECT_EQ(Row(0)->nameInput->text(), "Tiblo") << "a player still called Player";
  struct Case {
    const char* entered;
    std::string error;  // empty: accepted
  };
  // "A" breaks both rules, and the two messages are joined without a separator. "Pip" is the
  // baby's own name, so a character is not counted as its own duplicate. The two-letter Cyrillic
  // name passes the length check that one letter fails.
  const Case cases[] = {{"Luna", L("charIdenticalName")},
                        {"B", L("charNameTooShort")},
                        {"A", L("charNameTooShort") + L("charIdenticalName")},
                        {"Pip", ""},
                        {"Пи", ""}};
  for (const Case& c : cases) {
    FamilyElement* row = Row(2);
    ASSERT_EQ(row->character, baby);
    const std::string before = baby->Name();
    // SetText only fills the field; invoking onEndEdit stands for the player finishing the entry,
    // which is when the name is checked.
    row->nameInput->SetText(c.entered);
    row->nameInput->onEndEdit.Invoke(c.entered);
    if (c.error.empty()) {
      EXPECT_EQ(baby->Name(), c.entered);
      EXPECT_EQ(row->nameText->text(), c.entered);
    } else {
      EXPECT_EQ(baby->Name(), before) << c.entered;
      EXPECT_EQ(row->nameInput->text(), before) << "the input shows the old name again";
      EXPECT_EQ(Message(), c.error) << c.entered;
    }
  }
  EXPECT_EQ(mate->Name(), "Luna");
}

TEST_F(FamilyWorld, feeding_the_player_and_a_baby) {
  SkillData::CharacterSkills* baby = AddMember("Pip", SkillData::CharType::Baby);
  // One portion for each of the two feedings below, so the second one empties the wallet.
  Wallet().SetFood(2);
  // Low enough that the 10 points from a feeding are not cut off at the maximum.
  player->SetHealth(5);
  OpenScreen();
  Row(0)->feedBtn->Press();
  EXPECT_FLOAT_EQ(player->Health(), 15);
  EXPECT_EQ(PlayerRecord().CurrentXp(), 2);
  EXPECT_EQ(Wallet().Food(), 1);
  // rfind with position 0 returning 0 means "starts with"; the rest of the message is left open.
  EXPECT_EQ(Message().rfind(PlayerRecord().Name() + ": ", 0), 0u);

  Game::test::Counter<> grown;
  hub->BabyGrowsOlder.Add([&] { grown(); });
  Row(1)->feedBtn->Press();
  EXPECT_EQ(baby->CurrentXp(), 10);
  EXPECT_EQ(Wallet().Food(), 0);
  EXPECT_EQ(Message().rfind("Pip: ", 0), 0u);
  for (size_t i = 0; i < family.screen->familyElements.size(); ++i)
    EXPECT_FALSE(Row(i)->feedBtn->interactable()) << "no food left for row " << i;
  // A feeding that leaves the baby below level 3 announces nothing.
  EXPECT_EQ(grown.count, 0);
}

TEST_F(FamilyWorld, a_baby_reaching_level_three_by_feeding_is_announced) {
  SkillData::CharacterSkills* baby = AddMember("Pip", SkillData::CharType::Baby);
  // Covers the 25 feedings up to level 3 and the one after them, 26 in all.
  Wallet().SetFood(30);
  Game::test::Counter<> grown;
  hub->BabyGrowsOlder.Add([&] { grown(); });
  OpenScreen();
  int feedings = 0;
  while (baby->Level() < 3) {
    Row(1)->feedBtn->Press();
    ++feedings;
  }
  EXPECT_EQ(feedings, 25);
  EXPECT_EQ(grown.count, 1);
  Row(1)->feedBtn->Press();
  EXPECT_EQ(grown.count, 2) << "every feeding while the baby stays at level 3";
}

TEST_F(FamilyWorld, spending_a_skill_point_recomputes_stats_and_rebuilds) {
  // Reaching level 2 yields the single point spent below, so the button is enabled once and
  // disabled after the press.
  RaisePlayerTo(2);
  OpenScreen();
  const float before = player->MaxHealth();
  ASSERT_TRUE(Row(0)->addLifeSkillBtn->interactable());
  Row(0)->addLifeSkillBtn->Press();
  EXPECT_EQ(PlayerRecord().LifeSkillPoints(), 1);
  EXPECT_FLOAT_EQ(player->MaxHealth(), before + 5);
  EXPECT_FALSE(Row(0)->addLifeSkillBtn->interactable()) << "the rebuilt row has no points left";
  EXPECT_EQ(Row(0)->lifeSkillPtsText->text(), "1");
}

TEST_F(FamilyWorld, the_screen_lists_player_mate_and_baby_in_order_and_stops_time_while_open) {
  AddMember("Luna", SkillData::CharType::Consort);
  // The gender is given because AddMember makes females by default, and the icon checks need a
  // male.
  AddMember("Pip", SkillData::CharType::Baby, SkillData::Gender::Male);
  OpenScreen();
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
  ASSERT_EQ(family.screen->familyElements.size(), 3u);
  EXPECT_EQ(Row(0)->character->charType, SkillData::CharType::Player);
  EXPECT_EQ(Row(1)->nameText->text(), "Luna");
  EXPECT_EQ(Row(2)->nameText->text(), "Pip");
  EXPECT_TRUE(Row(2)->maleIcon->activeSelf());
  EXPECT_FALSE(Row(2)->femaleIcon->activeSelf());
  EXPECT_FALSE(Row(0)->changeSkinBtn->gameObject()->activeSelf());
  Click(family.closeButton->gameObject());
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

}  // namespace
}  // namespace Quorvane::Family::test
