#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "data/SaveFields.h"
#include "data/SkillData.h"
#include "engine/core/Event.h"

namespace Quorvane::Skills {

// One character's progression: identity, experience level, experience towards the next level and skill
// points. Saved whole by the skill record; its events are never part of a saved copy.
class SkillData::CharacterSkills final : public Data::SavedObject {
 public:
  static constexpr std::string_view kClassName = "Quorvane.Skills.SkillData+CharacterSkills";
  static constexpr std::string_view kCharTypeClass = "Quorvane.Skills.SkillData+CharType";
  static constexpr std::string_view kGenderClass = "Quorvane.Skills.SkillData+Gender";

  // A blank level-1 record, filled in by the save reader.
  CharacterSkills() = default;
  // A new mate or baby.
  CharacterSkills(std::string name, CharType type, Gender gender);
  // Every field; attack comes before energy here, as callers pass them.
  CharacterSkills(int32_t avatarNum, std::string name, int32_t skillAvailable, int32_t skillLife, int32_t skillAttack,
                  int32_t skillEnergy, int32_t level, int32_t currentXp, CharType charType, Gender gender);
  // Copies the data fields, not the subscribers.
  CharacterSkills(const CharacterSkills& other);
  CharacterSkills& operator=(const CharacterSkills&) = delete;

  int32_t Level() const { return level; }
  int32_t CurrentXp() const { return currentXp; }
  int32_t SkillPointsAvailable() const { return skillPointsAvailable; }
  int32_t LifeSkillPoints() const { return skillLifePoints; }
  int32_t EnergySkillPoints() const { return skillEnergyPoints; }
  int32_t AttackSkillPoints() const { return skillAttackPoints; }
  const std::string& Name() const { return name; }
  void SetName(std::string value) { name = std::move(value); }
  // Experience needed to pass the current level.
  int32_t NeedXpForLevelUp() const;

  // Adds experience (ignored below 1); passes at most one level per call.
  void AddXp(int32_t xp);
  // Spends one unspent point on the skill; nothing happens without points.
  void AddSkillPoint(Skill skill);

  // The highest level a record loads with: the experience of every level up to it still fits 32 bits.
  static const int32_t kMaxLevel;
  // Brings a loaded record into what play can reach: skill points and experience non-negative, the
  // level within 1..kMaxLevel, points at most kMaxLevel each, experience at most the level's requirement
  // plus the table's largest step (a single gain in play is far smaller), the sex to a known
  // value (the kind is the list's to judge). Returns what it changed ("level 1000000 -> 808, ..."), empty when nothing.
  std::string BringIntoDomain();

  // Same data fields (subscribers do not count).
  bool SameData(const CharacterSkills& other) const;

  std::string_view ClassName() const override { return kClassName; }
  void Fields(Data::SaveFields& f) override;

  engine::Event<int32_t> LevelChanged;
  engine::Event<> XpChanged;
  engine::Event<> SkillPointsChanged;

 private:
  std::string name;
  int32_t skillPointsAvailable = 0;
  int32_t skillLifePoints = 0;
  int32_t skillEnergyPoints = 0;
  int32_t skillAttackPoints = 0;
  int32_t level = 1;
  int32_t currentXp = 0;

 public:
  CharType charType = CharType::Player;
  Gender gender = Gender::Male;
  int32_t avatarNum = 0;
};

}  // namespace Quorvane::Skills
