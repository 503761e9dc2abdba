#pragma once
#include "data/HomeData.h"
#include "data/SkillData.h"
#include "data/UpgradeData.h"
#include "engine/core/Component.h"

namespace engine {
class Animal;
}
namespace Quorvane::Game {
class Player;
}

namespace Quorvane::Menu::Upgrades {

// The player's stat formula: maximum energy and health, attack strength, gait speeds, swim animation speed
// and the extra-food chance, from upgrade levels, spent skill points, the family's attack points and the
// bought home improvements. Recomputed (refilling health and energy) whenever one of them changes.
class PlayerUpgrades : public engine::Component {
 public:
  float startLife = 20;
  float startAttackStrength = 1;
  float startHunterChanceToGetMoreFood = 0.05f;
  // Read by food eating.
  float currentHunterChanceToGetMoreFood = 0;

  engine::Animal* animal = nullptr;
  UpgradeData* upgrades = nullptr;
  Skills::SkillData* skillData = nullptr;
  Data::Home::HomeData* homeData = nullptr;
  Game::Player* player = nullptr;
  float swimInitialAnimSpeed = 1;

  void CalculatePlayerStats();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Subscribe();
  void Unsubscribe();
  float UpgradeLevel(const char* name) const;
  float HomeBonus(Data::Home::HomeData::ImprovementType type) const;
  float FamilyAttack() const;

  bool started_ = false;
  bool subscribed_ = false;
  // The list subscribed to; a save reset replaces the list, and the old one must not be touched then.
  Skills::SkillData::CharacterList* characters_ = nullptr;
};

}  // namespace Quorvane::Menu::Upgrades
