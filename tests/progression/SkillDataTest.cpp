/*
 * Checks the character record and the list that holds such records: how experience turns into
 * levels and points, how points are spent, and which events subscribers hear. No engine world is
 * needed, since the records are plain data built on the stack. Tests that care about notifications
 * attach an EventLog before acting and then compare the recorded text, so the order of events is
 * tested as well as the values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/CharacterSkills.h"
#include "data/SkillData.h"

using Quorvane::Skills::SkillData;
using CharacterSkills = SkillData::CharacterSkills;

namespace {

// Records every event of a record, in order.
struct EventLog {
  // The handlers capture this object's address and are not removed, so the record must raise no
  // events once the log is gone.
  explicit EventLog(CharacterSkills& c) {
    c.LevelChanged.Add([this](int32_t level) { events.push_back("level " + std::to_string(level)); });
    c.XpChanged.Add([this] { events.push_back("xp"); });
    c.SkillPointsChanged.Add([this] { events.push_back("points"); });
  }
  std::vector<std::string> events;
};

// The three zeros after the available points are life, attack and energy points, in that order;
// level and experience follow.
CharacterSkills AtLevel(int32_t level, int32_t xp = 0) {
  return CharacterSkills(0, "P", 0, 0, 0, 0, level, xp, SkillData::CharType::Player, SkillData::Gender::Male);
}

}  // namespace

TEST(SkillData, experience_passes_one_level_at_a_time_and_raises_level_before_xp) {
  CharacterSkills c("Player", SkillData::CharType::Player, SkillData::Gender::Male);
  EventLog log(c);
  c.AddXp(99);
  EXPECT_EQ(c.Level(), 1);
  EXPECT_EQ(c.CurrentXp(), 99);
  c.AddXp(1);
  // Level 1 needs 100, so 99 + 1 passes it exactly and leaves 0.
  EXPECT_EQ(c.Level(), 2);
  EXPECT_EQ(c.CurrentXp(), 0);
  EXPECT_EQ(c.SkillPointsAvailable(), 1);
  // The first "xp" comes from the gain of 99. The gain that passes the level reports the level
  // first, then the experience, and raises no "points" event although a point was added.
  EXPECT_EQ(log.events, (std::vector<std::string>{"xp", "level 2", "xp"}));

  CharacterSkills big("Player", SkillData::CharType::Player, SkillData::Gender::Male);
  big.AddXp(500);
  // One call passes at most one level: 500 - 100 = 400 stays on the record, although level 2 needs
  // only 150.
  EXPECT_EQ(big.Level(), 2);
  EXPECT_EQ(big.CurrentXp(), 400);
  big.AddXp(1);  // already past level 2's 150: the next gain passes it
  EXPECT_EQ(big.Level(), 3);
  // 400 + 1 - 150 = 251.
  EXPECT_EQ(big.CurrentXp(), 251);
}

TEST(SkillData, gains_below_one_and_spending_without_points_change_nothing) {
  CharacterSkills c = AtLevel(3, 10);
  EventLog log(c);
  c.AddXp(0);
  c.AddXp(-5);
  c.AddSkillPoint(SkillData::Skill::Life);
  EXPECT_EQ(c.CurrentXp(), 10);
  EXPECT_EQ(c.LifeSkillPoints(), 0);
  EXPECT_TRUE(log.events.empty());
}

TEST(SkillData, a_point_goes_to_the_named_skill) {
  // The 3 after the name is the stock of unspent points, which the three spends below use up.
  CharacterSkills c(0, "P", 3, 0, 0, 0, 4, 0, SkillData::CharType::Player, SkillData::Gender::Male);
  EventLog log(c);
  c.AddSkillPoint(SkillData::Skill::Attack);
  c.AddSkillPoint(SkillData::Skill::Energy);
  c.AddSkillPoint(SkillData::Skill::Energy);
  EXPECT_EQ(c.AttackSkillPoints(), 1);
  EXPECT_EQ(c.EnergySkillPoints(), 2);
  EXPECT_EQ(c.SkillPointsAvailable(), 0);
  EXPECT_EQ(log.events.size(), 3u);
}

TEST(SkillData, requirement_per_level_follows_the_table_then_grows_past_it_and_is_never_zero) {
  // From level 21 on the need is 6900 times (level - 20): 22 gives 2 x 6900 = 13800 and 25 gives 5
  // x 6900 = 34500.
  const std::vector<std::pair<int32_t, int32_t>> cases = {{0, 50},    {1, 100},    {2, 150},    {19, 6900}, {20, 6900},
                                                          {21, 6900}, {22, 13800}, {23, 20700}, {25, 34500}};
  for (auto [level, need] : cases) EXPECT_EQ(AtLevel(level).NeedXpForLevelUp(), need) << "level " << level;

  CharacterSkills c("Player", SkillData::CharType::Player, SkillData::Gender::Male);
  int64_t total = 0;
  while (c.Level() < 20) {
    total += c.NeedXpForLevelUp();
    // Adding exactly the need leaves no remainder, so the total is the plain sum of the needs of
    // levels 1 to 19.
    c.AddXp(c.NeedXpForLevelUp());
  }
  EXPECT_EQ(total, 37675);
  c.AddXp(1);
  EXPECT_EQ(c.Level(), 20);  // level 20 is not passed by the next point of experience
}

TEST(SkillData, finds_characters_by_type_in_list_order) {
  SkillData data;
  EXPECT_EQ(data.GetPlayerStats(), nullptr);
  EXPECT_TRUE(data.HasNoCosort());
  data.characters->Add(std::make_unique<CharacterSkills>("P", SkillData::CharType::Player, SkillData::Gender::Male));
  data.characters->Add(std::make_unique<CharacterSkills>("M", SkillData::CharType::Consort, SkillData::Gender::Female));
  data.characters->Add(std::make_unique<CharacterSkills>("B1", SkillData::CharType::Baby, SkillData::Gender::Male));
  data.characters->Add(std::make_unique<CharacterSkills>("B2", SkillData::CharType::Baby, SkillData::Gender::Female));
  const auto babies = data.GetCharsOfType(SkillData::CharType::Baby);
  ASSERT_EQ(babies.size(), 2u);
  EXPECT_EQ(babies[0]->Name(), "B1");
  EXPECT_EQ(babies[1]->Name(), "B2");
  EXPECT_FALSE(data.HasNoCosort());
  EXPECT_EQ(data.GetPlayerStats()->Name(), "P");
}

TEST(SkillData, a_copy_takes_the_data_but_not_the_subscribers) {
  CharacterSkills original(2, "Kit", 1, 2, 3, 4, 5, 6, SkillData::CharType::Baby, SkillData::Gender::Female);
  int heard = 0;
  original.XpChanged.Add([&] { ++heard; });
  CharacterSkills copy(original);
  EXPECT_TRUE(copy.SameData(original));
  EXPECT_EQ(copy.AttackSkillPoints(), 3);
  EXPECT_EQ(copy.EnergySkillPoints(), 4);
  // The copy raises its own event here; the subscriber of the original must not hear it.
  copy.AddXp(1);
  EXPECT_EQ(heard, 0);
}
