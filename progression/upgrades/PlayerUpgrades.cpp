/*
 * Computes the player's stats from stored levels, points and bonuses, and writes them to the
 * Player and Animal components beside it. Start finds the components and data, subscribes and
 * computes once; later the Upgraded event and changes in the character list call
 * CalculatePlayerStats again. The subscribed_ flag pairs Subscribe with Unsubscribe, so handlers
 * are not doubled. Each result starts from a fixed base, so repeated runs do not add up.
 */
#include "progression/upgrades/PlayerUpgrades.h"

#include <nlohmann/json.hpp>

#include "data/CharacterSkills.h"
#include "data/GameData.h"
#include "engine/animal/Animal.h"
#include "engine/core/GameObject.h"
#include "engine/core/StateDump.h"
#include "game/Player.h"
#include "progression/upgrades/UpgradeController.h"

namespace Quorvane::Menu::Upgrades {
namespace {
constexpr const char* kDumpSection = "playerStats";
using ImprovementType = Data::Home::HomeData::ImprovementType;
using CharType = Skills::SkillData::CharType;
}  // namespace

void PlayerUpgrades::Start() {
  player = GetComponent<Game::Player>();
  animal = GetComponent<engine::Animal>();
  // Must be read before the first calculation, which overwrites animSpeed; adding the swim bonus
  // to the live value would stack it on each run.
  if (animal) swimInitialAnimSpeed = animal->swimSpeed.animSpeed;
  if (auto* hub = Data::GameData::Instance()) {
    upgrades = hub->upgradeData;
    skillData = hub->skillData;
    homeData = hub->homeData;
  }
  started_ = true;
  Subscribe();
  CalculatePlayerStats();
}

void PlayerUpgrades::OnEnable() {
  // An enable before Start is skipped because skillData may not be set yet; subscribing then would
  // set subscribed_ without the character list, and the call in Start would return early.
  if (started_) Subscribe();
  engine::StateDump::Register(kDumpSection, [this] {
    return nlohmann::json{{"maxHealth", player ? player->MaxHealth() : 0.f},
                          {"maxEnergy", player ? player->MaxEnergy() : 0.f},
                          {"attackStrength", animal ? animal->attackStrength : 0.f},
                          {"foodChance", currentHunterChanceToGetMoreFood}};
  });
}

void PlayerUpgrades::OnDisable() {
  Unsubscribe();
  engine::StateDump::Unregister(kDumpSection);
}

void PlayerUpgrades::Subscribe() {
  if (subscribed_) return;
  UpgradeController::Upgraded.Add(this, &PlayerUpgrades::CalculatePlayerStats);
  if (skillData && skillData->characters) {
    characters_ = skillData->characters.get();
    characters_->Added.Add(this, &PlayerUpgrades::CalculatePlayerStats);
    characters_->Removed.Add(this, &PlayerUpgrades::CalculatePlayerStats);
  }
  subscribed_ = true;
}

void PlayerUpgrades::Unsubscribe() {
  if (!subscribed_) return;
  UpgradeController::Upgraded.Remove(this, &PlayerUpgrades::CalculatePlayerStats);
  // Only addresses are compared here, so a list that has been replaced is not dereferenced.
  if (characters_ && skillData && skillData->characters.get() == characters_) {
    characters_->Added.Remove(this, &PlayerUpgrades::CalculatePlayerStats);
    characters_->Removed.Remove(this, &PlayerUpgrades::CalculatePlayerStats);
  }
  characters_ = nullptr;
  subscribed_ = false;
}

float PlayerUpgrades::UpgradeLevel(const char* name) const {
  // The catalogue must hold all five names; a missing one counts as never bought.
  const auto* info = upgrades ? upgrades->GetUpgradeByName(name) : nullptr;
  return info ? static_cast<float>(info->currentUpgradeLevel) : 0.f;
}

float PlayerUpgrades::HomeBonus(ImprovementType type) const {
  return homeData ? static_cast<float>(homeData->GetAllValueBonusesOfImprovement(type)) : 0.f;
}

// Uses skillData without a check, which holds because CalculatePlayerStats calls it only after
// getting a record from skillData.
float PlayerUpgrades::FamilyAttack() const {
  int sum = 0;
  for (auto* baby : skillData->GetCharsOfType(CharType::Baby)) sum += baby->AttackSkillPoints();
  for (auto* mate : skillData->GetCharsOfType(CharType::Consort)) sum += mate->AttackSkillPoints();
  return static_cast<float>(sum);
}

void PlayerUpgrades::CalculatePlayerStats() {
  auto* record = skillData ? skillData->GetPlayerStats() : nullptr;
  // Without a record or either component, the stats stay as they were. Missing upgrades or
  // homeData do not stop the calculation; their share just counts as zero.
  if (!record || !player || !animal) return;
  const float energyPoints = static_cast<float>(record->EnergySkillPoints());

  // With 4 energy points and a home bonus of 10 this is 20 + 20 + 10 = 50, and the current energy
  // is refilled to it.
  const float maxEnergy = 5.f * energyPoints + 20.f + HomeBonus(ImprovementType::Energy);
  player->SetMaxEnergy(maxEnergy);
  player->SetEnergy(maxEnergy);

  // With startLife 20, life upgrade level 3, 2 life points, 4 family points and a home bonus of 10
  // this is 20 + 6 + 10 + 4 + 10 = 50.
  const float maxHealth = startLife + 2.f * UpgradeLevel("lifeUpgradeName") +
                          5.f * static_cast<float>(record->LifeSkillPoints()) + FamilyAttack() +
                          HomeBonus(ImprovementType::Life);
  animal->life = maxHealth;
  player->SetMaxHealth(maxHealth);
  player->SetHealth(maxHealth);

  currentHunterChanceToGetMoreFood = startHunterChanceToGetMoreFood + 0.2f * UpgradeLevel("hunterUpgrName");

  animal->attackStrength = startAttackStrength + 0.4f * UpgradeLevel("powerUpgrName") +
                           0.4f * static_cast<float>(record->AttackSkillPoints()) +
                           0.2f * HomeBonus(ImprovementType::Attack);

  // Runner level 2 and a speed bonus of 1 give 0.2 + 0.2 = 0.4; 3 energy points add 0.6, so each
  // of the three gaits gets 1.0.
  const float extraSpeed = 0.1f * UpgradeLevel("runnerUpgrName") + 0.2f * HomeBonus(ImprovementType::Speed);
  const float gaitExtra = extraSpeed + 0.2f * energyPoints;
  animal->walkSpeed.extraSpeed = gaitExtra;
  animal->trotSpeed.extraSpeed = gaitExtra;
  animal->runSpeed.extraSpeed = gaitExtra;

  animal->swimSpeed.animSpeed = swimInitialAnimSpeed + 0.04f * HomeBonus(ImprovementType::Swim);
}

}  // namespace Quorvane::Menu::Upgrades
