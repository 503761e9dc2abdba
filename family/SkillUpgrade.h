#pragma once
#include "data/SkillData.h"
#include "engine/core/Component.h"

namespace Quorvane::Skills {

// Ties a family member's body to its record: fighting values from its skill points and the player's
// upgrades (kept current when points are spent or upgrades bought), a baby's size from its level, and its
// coat. Set up once; disabling it drops the subscriptions.
class SkillUpgrade : public engine::Component {
 public:
  static constexpr float kBaseHealth = 30, kHealthPerLifePoint = 5, kHealthPerLifeUpgrade = 2;
  static constexpr float kBaseDamage = 0.5f, kDamagePerAttackPoint = 0.5f, kDamagePerPowerUpgrade = 0.2f;
  static constexpr float kSpeedPerRunnerUpgrade = 0.1f, kSpeedPerEnergyPoint = 0.2f;

  SkillData::CharacterSkills* skills = nullptr;
  bool setuped = false;

  void Setup(SkillData::CharacterSkills* skills);
  void SetupUpgrades();
  void SetSize();

 protected:
  void OnDisable() override;

 private:
  void Unsubscribe();
  SkillData::CharacterSkills* subscribedTo_ = nullptr;
  bool upgradedSubscribed_ = false;
};

}  // namespace Quorvane::Skills
