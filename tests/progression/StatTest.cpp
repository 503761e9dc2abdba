/*
 * Checks the formula that turns skill points, bought upgrades, family members and home
 * improvements into the player's health, energy, attack, speeds and hunting chance. A table drives
 * most of it: each row changes one input on a fresh world and names the one stat to read back. The
 * change must also cause the recomputation, through the Upgraded event, a direct call or the
 * character list itself, because the test body never asks for one. Separate tests cover the
 * starting values and a disabled formula.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "data/CharacterSkills.h"
#include "data/HomeData.h"
#include "progression/upgrades/UpgradeController.h"
#include "tests/progression/ProgressionWorld.h"

namespace Quorvane::Progression::test {
namespace {

using Menu::Upgrades::UpgradeController;
using CharType = Skills::SkillData::CharType;
using Gender = Skills::SkillData::Gender;
using Skill = Skills::SkillData::Skill;
using ImprovementType = Data::Home::HomeData::ImprovementType;

using StatFormula = ProgressionWorld;

TEST_F(StatFormula, a_fresh_player_has_the_base_values) {
  // Stops the test at once if the default differs, because the home_swim row expects 1 + 0.04.
  ASSERT_FLOAT_EQ(stats->swimInitialAnimSpeed, 1) << "the cases below assume the default swim animation speed";
  EXPECT_FLOAT_EQ(player->MaxEnergy(), 20);
  EXPECT_FLOAT_EQ(player->Energy(), 20);
  EXPECT_FLOAT_EQ(player->MaxHealth(), 20);
  EXPECT_FLOAT_EQ(player->Health(), 20);
  EXPECT_FLOAT_EQ(animal->attackStrength, 1);
  EXPECT_FLOAT_EQ(animal->walkSpeed.extraSpeed, 0);
  EXPECT_FLOAT_EQ(animal->trotSpeed.extraSpeed, 0);
  EXPECT_FLOAT_EQ(animal->runSpeed.extraSpeed, 0);
  EXPECT_FLOAT_EQ(animal->swimSpeed.animSpeed, stats->swimInitialAnimSpeed);
  EXPECT_FLOAT_EQ(stats->currentHunterChanceToGetMoreFood, 0.05f);
}

// Declared early because StatCase takes it as an argument while the class itself needs StatCase as
// its parameter type.
class StatInput;

// What one input changes, after the notification that carries it in the game.
struct StatCase {
  // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  std::string name;
  std::function<void(StatInput&)> change;
  std::function<float(StatInput&)> stat;
  float expected;
};

// The using lines make the fixture's protected members public, so that the lambdas in the table,
// which are not members, can reach them.
class StatInput : public StatFormula, public ::testing::WithParamInterface<StatCase> {
 public:
  using StatFormula::animal;
  using StatFormula::data;
  using StatFormula::player;
  using StatFormula::stats;

  // Earns a point before spending it: a record without points ignores AddSkillPoint, so the
  // experience for one whole level goes in first.
  void SpendSkillPoint(Skill skill) {
    PlayerRecord().AddXp(PlayerRecord().NeedXpForLevelUp());
    PlayerRecord().AddSkillPoint(skill);
    UpgradeController screen;  // the family screen raises Upgraded after spending
    screen.ForceUpgrade();
  }
  // Raises the level directly, without wallet or price, so the event a purchase would raise has to
  // be invoked by hand for the stats to follow.
  void BuyUpgradeLevel(const char* name) {
    data->upgradeData->GetUpgradeByName(name)->currentUpgradeLevel += 1;
    UpgradeController::Upgraded.Invoke();
  }
  // Leaves exactly one improvement bought. Earlier flags are cleared because the bonus is a total
  // over bought entries, and the search stops at the first match so that a second entry with the
  // same type and value can't be added to it.
  void BuyHome(ImprovementType type, int value) {
    auto& improvements = data->homeData->improvements;
    for (auto& i : improvements) i.bought = false;
    for (auto& i : improvements)
      if (i.type == type && i.improveValue == value) {
        i.bought = true;
        break;
      }
    // If no entry matches, nothing is bought and the total misses the value, so the check fails
    // here and not later as a puzzling stat.
    ASSERT_EQ(data->homeData->GetAllValueBonusesOfImprovement(type), value) << "catalogue entry of that value";
    stats->CalculatePlayerStats();  // what a purchase at home calls
  }
};

// Health and energy drop to 1 first, so that the last two checks prove a refill: without it a full
// bar could simply have stayed full.
TEST_P(StatInput, raises_its_stat) {
  const StatCase& c = GetParam();
  player->SetHealth(1);
  player->SetEnergy(1);
  c.change(*this);
  EXPECT_FLOAT_EQ(c.stat(*this), c.expected);
  EXPECT_FLOAT_EQ(player->Health(), player->MaxHealth()) << "recomputing refills health";
  EXPECT_FLOAT_EQ(player->Energy(), player->MaxEnergy()) << "recomputing refills energy";
}

// Expected values are the base plus one bonus. A life skill point gives 20 + 5 = 25 health but a
// life upgrade level only 20 + 2 = 22; the hunter upgrade gives 0.05 + 0.2 = 0.25; a home attack
// value of 2 gives 1 + 0.4 = 1.4. An energy point appears in two rows because it raises both
// energy and trot speed.
INSTANTIATE_TEST_SUITE_P(
    Stat, StatInput,
    ::testing::Values(StatCase{"life_skill_point", [](auto& w) { w.SpendSkillPoint(Skill::Life); },
                               [](auto& w) { return w.player->MaxHealth(); }, 25},
                      StatCase{"energy_skill_point_energy", [](auto& w) { w.SpendSkillPoint(Skill::Energy); },
                               [](auto& w) { return w.player->MaxEnergy(); }, 25},
                      StatCase{"energy_skill_point_speed", [](auto& w) { w.SpendSkillPoint(Skill::Energy); },
                               [](auto& w) { return w.animal->trotSpeed.extraSpeed; }, 0.2f},
                      StatCase{"attack_skill_point", [](auto& w) { w.SpendSkillPoint(Skill::Attack); },
                               [](auto& w) { return w.animal->attackStrength; }, 1.4f},
                      StatCase{"life_upgrade", [](auto& w) { w.BuyUpgradeLevel("lifeUpgradeName"); },
                               [](auto& w) { return w.player->MaxHealth(); }, 22},
                      StatCase{"power_upgrade", [](auto& w) { w.BuyUpgradeLevel("powerUpgrName"); },
                               [](auto& w) { return w.animal->attackStrength; }, 1.4f},
                      StatCase{"runner_upgrade", [](auto& w) { w.BuyUpgradeLevel("runnerUpgrName"); },
                               [](auto& w) { return w.animal->walkSpeed.extraSpeed; }, 0.1f},
                      StatCase{"hunter_upgrade", [](auto& w) { w.BuyUpgradeLevel("hunterUpgrName"); },
                               [](auto& w) { return w.stats->currentHunterChanceToGetMoreFood; }, 0.25f},
                      StatCase{"family_attack_points",
                               [](auto& w) {
                                 // A mate with 3 attack points and two babies with 1 each, joining one by one.
                                 auto& list = *w.data->skillData->characters;
                                 // Attack points of the family raise the player's health: 3 + 1 +
                                 // 1 = 5 on top of 20. No event is invoked in this row, so adding
                                 // to the list must itself lead to the recomputation.
                                 list.Add(std::make_unique<Skills::SkillData::CharacterSkills>(
                                     0, "Mate", 0, 0, 3, 0, 1, 0, CharType::Consort, Gender::Female));
                                 for (const char* baby : {"Kit", "Pup"})
                                   list.Add(std::make_unique<Skills::SkillData::CharacterSkills>(
                                       0, baby, 0, 0, 1, 0, 1, 0, CharType::Baby, Gender::Male));
                               },
                               [](auto& w) { return w.player->MaxHealth(); }, 25},
                      StatCase{"home_speed", [](auto& w) { w.BuyHome(ImprovementType::Speed, 2); },
                               [](auto& w) { return w.animal->runSpeed.extraSpeed; }, 0.4f},
                      StatCase{"home_attack", [](auto& w) { w.BuyHome(ImprovementType::Attack, 2); },
                               [](auto& w) { return w.animal->attackStrength; }, 1.4f},
                      StatCase{"home_swim", [](auto& w) { w.BuyHome(ImprovementType::Swim, 1); },
                               [](auto& w) { return w.animal->swimSpeed.animSpeed; }, 1.f + 0.04f},
                      StatCase{"home_energy", [](auto& w) { w.BuyHome(ImprovementType::Energy, 5); },
                               [](auto& w) { return w.player->MaxEnergy(); }, 25},
                      StatCase{"home_life", [](auto& w) { w.BuyHome(ImprovementType::Life, 10); },
                               [](auto& w) { return w.player->MaxHealth(); }, 30}),
    [](const ::testing::TestParamInfo<StatCase>& info) { return info.param.name; });

TEST_F(StatFormula, stops_following_upgrades_once_disabled) {
  stats->SetEnabled(false);
  // Three levels would raise maximum health if the event still reached the formula; it must stay
  // at the base of 20.
  data->upgradeData->GetUpgradeByName("lifeUpgradeName")->currentUpgradeLevel = 3;
  UpgradeController::Upgraded.Invoke();
  EXPECT_FLOAT_EQ(player->MaxHealth(), 20);
}

}  // namespace
}  // namespace Quorvane::Progression::test
