/*
 * Derives a body's health, damage, speed and size from its record and the player's upgrades. Setup
 * computes them once and subscribes the same methods to the record's events and to the static
 * Upgraded event, so later changes rerun them. A load can free the record, so the handlers and
 * Unsubscribe check that it is still live before touching it.
 */
#include "family/SkillUpgrade.h"

#include "data/CharacterSkills.h"
#include "data/GameData.h"
#include "data/UpgradeData.h"
#include "engine/animal/Animal.h"
#include "engine/core/GameObject.h"
#include "family/ConsortFamily.h"
#include "game/GameState.h"
#include "menu/customization/CustomizationMate.h"
#include "progression/upgrades/UpgradeController.h"

namespace Quorvane::Skills {

namespace {

float UpgradeLevel(const char* name) {
  auto* data = Data::GameData::Instance();
  if (!data || !data->upgradeData) return 0;
  auto* upgrade = data->upgradeData->GetUpgradeByName(name);
  return upgrade ? static_cast<float>(upgrade->CurrentUpgradeLevel()) : 0.f;
}

}  // namespace

void SkillUpgrade::Setup(SkillData::CharacterSkills* record) {
  // A second call is ignored, which keeps the handlers from being added twice and the body on its
  // first record.
  if (setuped || !record) return;
  skills = record;
  skills->SkillPointsChanged.Add(this, &SkillUpgrade::SetupUpgrades);
  skills->XpChanged.Add(this, &SkillUpgrade::SetSize);
  // Kept apart from the public `skills`, so Unsubscribe finds the record that holds the handlers
  // even if `skills` is reassigned.
  subscribedTo_ = skills;
  SetupUpgrades();
  SetSize();
  setuped = true;
  Menu::Upgrades::UpgradeController::Upgraded.Add(this, &SkillUpgrade::SetupUpgrades);
  upgradedSubscribed_ = true;
  if (auto* mate = GetComponent<Menu::Customization::CustomizationMate>()) mate->Setup(skills);
}

void SkillUpgrade::SetupUpgrades() {
  // A load replaces the records; a body whose record is gone keeps its last values.
  if (!Game::IsLiveRecord(skills)) return;
  auto* fighter = GetComponent<Family::ConsortFamily>();
  if (!fighter) fighter = gameObject()->AddComponent<Family::ConsortFamily>();
  // With 4 life points and upgrade level 3 this gives 30 + 20 + 6 = 56.
  const float life = kBaseHealth + kHealthPerLifePoint * static_cast<float>(skills->LifeSkillPoints()) +
                     kHealthPerLifeUpgrade * UpgradeLevel("lifeUpgradeName");
  fighter->maxHealth = life;
  // Each recalculation refills health to the new maximum, so a spent point or a bought upgrade
  // also heals the body.
  fighter->health = life;
  fighter->damage = kBaseDamage + kDamagePerAttackPoint * static_cast<float>(skills->AttackSkillPoints()) +
                    kDamagePerPowerUpgrade * UpgradeLevel("powerUpgrName");
  if (auto* animal = GetComponent<engine::Animal>()) {
    // Runner level 3 and 2 energy points add 0.3 + 0.4 = 0.7 to each of the three gaits.
    const float extra = kSpeedPerRunnerUpgrade * UpgradeLevel("runnerUpgrName") +
                        kSpeedPerEnergyPoint * static_cast<float>(skills->EnergySkillPoints());
    animal->walkSpeed.extraSpeed = extra;
    animal->trotSpeed.extraSpeed = extra;
    animal->runSpeed.extraSpeed = extra;
  }
}

void SkillUpgrade::SetSize() {
  if (!Game::IsLiveRecord(skills) || skills->charType != SkillData::CharType::Baby) return;
  // A baby is half size at level 1, 0.8 at level 4 and full size from level 6, where the clamp
  // stops the growth.
  const float grown = engine::math::Clamp(0.1f * static_cast<float>(skills->Level() - 1), 0.f, 0.5f);
  transform()->SetLocalScale(engine::Vector3(0.5f + grown));
}

void SkillUpgrade::OnDisable() { Unsubscribe(); }

void SkillUpgrade::Unsubscribe() {
  // A record freed by a load took its subscriber lists with it.
  if (subscribedTo_ && Game::IsLiveRecord(subscribedTo_)) {
    subscribedTo_->SkillPointsChanged.Remove(this, &SkillUpgrade::SetupUpgrades);
    subscribedTo_->XpChanged.Remove(this, &SkillUpgrade::SetSize);
  }
  subscribedTo_ = nullptr;
  // Upgraded outlives the record, so its handler is removed even when the record is gone. Clearing
  // the flag and the pointer makes a repeated call harmless.
  if (upgradedSubscribed_) Menu::Upgrades::UpgradeController::Upgraded.Remove(this, &SkillUpgrade::SetupUpgrades);
  upgradedSubscribed_ = false;
}

}  // namespace Quorvane::Skills
