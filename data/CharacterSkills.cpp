/*
 * Keeps one character's progression: experience turns into levels, a level gives a skill point,
 * and AddSkillPoint moves that point into a skill. Arithmetic on experience and levels goes
 * through 64 bits and Wrap, so extreme saved values stay defined. BringIntoDomain pulls a loaded
 * record back into range, using a top level worked out from the same requirement rule that AddXp
 * applies. Play changes are announced through events, while clamping raises none.
 */
#include "data/CharacterSkills.h"

#include <algorithm>
#include <cstdint>

namespace Quorvane::Skills {
namespace {

// Experience wraps around like the 32-bit counters it is kept in, rather than overflowing into undefined
// behaviour when a save holds extreme values.
int32_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

// The rule of NeedXpForLevelUp for a level given as an argument; the two must change together, or
// kMaxLevel no longer fits real play. With the table ending at 20, levels 20 and 21 both need one
// step of XpPerLevelPastTable(), and level 22 needs two. A negative level reads the first table
// entry.
int32_t Need(int64_t level) {
  if (level < SkillData::MAX_LEVEL_DETERMINED_IN_TABLE)
    return SkillData::LevelXpTable[static_cast<size_t>(level < 0 ? 0 : level)];
  const int64_t past =
      level == SkillData::MAX_LEVEL_DETERMINED_IN_TABLE ? 1 : level - SkillData::MAX_LEVEL_DETERMINED_IN_TABLE;
  return Wrap(SkillData::XpPerLevelPastTable() * past);
}

// Adds up requirements from level 1 until the next one would push the total past INT32_MAX. With a
// limit of 25 and needs of 10 then 20, level 1 brings the total to 10, level 2 would make it 30,
// so the answer is 2.
int32_t HighestReachableLevel() {
  int64_t total = 0;
  int32_t level = 1;
  while (total + Need(level) <= INT32_MAX) total += Need(level++);
  return level;
}

// Clamps `value` into [low, high], adding "name from -> to" to `changes` when it moved.
void Clamp(int32_t& value, int32_t low, int32_t high, const char* name, std::string& changes) {
  const int32_t clamped = std::clamp(value, low, high);
  if (clamped == value) return;
  // The separator depends on earlier entries, so two changes read "level 0 -> 1, experience -5 ->
  // 0".
  changes +=
      std::string(changes.empty() ? "" : ", ") + name + " " + std::to_string(value) + " -> " + std::to_string(clamped);
  value = clamped;
}

}  // namespace

const int32_t SkillData::CharacterSkills::kMaxLevel = HighestReachableLevel();

// Fields not passed keep their header defaults: level 1, no experience and no points.
SkillData::CharacterSkills::CharacterSkills(std::string name, CharType type, Gender gender)
    : name(std::move(name)), charType(type), gender(gender) {}

// Life, attack and energy are neighbouring integers, so the compiler won't notice a swapped pair.
// The initialisers follow the declaration order of the members, which puts energy before attack,
// unlike the parameters.
SkillData::CharacterSkills::CharacterSkills(int32_t avatarNum, std::string name, int32_t skillAvailable,
                                            int32_t skillLife, int32_t skillAttack, int32_t skillEnergy, int32_t level,
                                            int32_t currentXp, CharType charType, Gender gender)
    : name(std::move(name)),
      skillPointsAvailable(skillAvailable),
      skillLifePoints(skillLife),
      skillEnergyPoints(skillEnergy),
      skillAttackPoints(skillAttack),
      level(level),
      currentXp(currentXp),
      charType(charType),
      gender(gender),
      avatarNum(avatarNum) {}

// Goes through the full constructor, which leaves the events freshly made and without subscribers.
// A new data field must be added here and in SameData and Fields, or copies and comparisons will
// miss it.
SkillData::CharacterSkills::CharacterSkills(const CharacterSkills& other)
    : CharacterSkills(other.avatarNum, other.name, other.skillPointsAvailable, other.skillLifePoints,
                      other.skillAttackPoints, other.skillEnergyPoints, other.level, other.currentXp, other.charType,
                      other.gender) {}

int32_t SkillData::CharacterSkills::NeedXpForLevelUp() const {
  if (level < MAX_LEVEL_DETERMINED_IN_TABLE) return LevelXpTable[static_cast<size_t>(level < 0 ? 0 : level)];
  // Level 20 needs as much as every level past the table, so its requirement is never 0.
  const int32_t levelsPastTable = level == MAX_LEVEL_DETERMINED_IN_TABLE ? 1 : level - MAX_LEVEL_DETERMINED_IN_TABLE;
  return Wrap(static_cast<int64_t>(XpPerLevelPastTable()) * levelsPastTable);
}

void SkillData::CharacterSkills::AddXp(int32_t xp) {
  if (xp < 1) return;
  // Taken before the level moves, because the requirement depends on the level being left.
  const int32_t need = NeedXpForLevelUp();
  currentXp = Wrap(static_cast<int64_t>(currentXp) + xp);
  // The remainder is kept even when it covers the next level too. With a need of 100, 90 plus a
  // gain of 250 leaves 240 and one level more; the next gain can then pass another.
  if (currentXp >= need) {
    currentXp = Wrap(static_cast<int64_t>(currentXp) - need);
    level = Wrap(static_cast<int64_t>(level) + 1);
    skillPointsAvailable = Wrap(static_cast<int64_t>(skillPointsAvailable) + 1);
    // Raised once level, experience and points are all updated, so handlers see the finished
    // state. XpChanged follows whether or not a level was passed.
    LevelChanged.Invoke(level);
  }
  XpChanged.Invoke();
}

void SkillData::CharacterSkills::AddSkillPoint(Skill skill) {
  if (skillPointsAvailable <= 0) return;
  switch (skill) {
    case Skill::Attack:
      ++skillAttackPoints;
      break;
    case Skill::Energy:
      ++skillEnergyPoints;
      break;
    case Skill::Life:
      ++skillLifePoints;
      break;
  }
  --skillPointsAvailable;
  SkillPointsChanged.Invoke();
}

std::string SkillData::CharacterSkills::BringIntoDomain() {
  std::string changes;
  // The level goes first because the experience limit below is computed from it; an unclamped
  // level would give the wrong limit.
  Clamp(level, 1, kMaxLevel, "level", changes);
  Clamp(currentXp, 0, NeedXpForLevelUp() + LevelXpTable.back(), "experience", changes);
  Clamp(skillPointsAvailable, 0, kMaxLevel, "unspent skill points", changes);
  Clamp(skillLifePoints, 0, kMaxLevel, "life points", changes);
  Clamp(skillEnergyPoints, 0, kMaxLevel, "energy points", changes);
  Clamp(skillAttackPoints, 0, kMaxLevel, "attack points", changes);
  // An enum read from a save can hold a number that names neither value, so it is compared with
  // both.
  if (gender != Gender::Male && gender != Gender::Female) {
    changes +=
        std::string(changes.empty() ? "" : ", ") + "sex " + std::to_string(static_cast<int32_t>(gender)) + " -> male";
    gender = Gender::Male;
  }
  return changes;
}

bool SkillData::CharacterSkills::SameData(const CharacterSkills& o) const {
  return name == o.name && skillPointsAvailable == o.skillPointsAvailable && skillLifePoints == o.skillLifePoints &&
         skillEnergyPoints == o.skillEnergyPoints && skillAttackPoints == o.skillAttackPoints && level == o.level &&
         currentXp == o.currentXp && charType == o.charType && gender == o.gender && avatarNum == o.avatarNum;
}

// Events are listed by name and type only, with no value handed over. The quoted names are
// separate from the C++ members, so renaming a member must leave its string as it is.
void SkillData::CharacterSkills::Fields(Data::SaveFields& f) {
  f.Event("LevelChanged",
          "System.Action`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
          "PublicKeyToken=b77a5c561934e089]]");
  f.Event("XpChanged", "System.Action");
  f.Event("SkillPointsChanged", "System.Action");
  f.String("name", name);
  f.Int32("skillPointsAvailable", skillPointsAvailable);
  f.Int32("skillLifePoints", skillLifePoints);
  f.Int32("skillEnergyPoints", skillEnergyPoints);
  f.Int32("skillAttackPoints", skillAttackPoints);
  f.Int32("level", level);
  f.Int32("currentXp", currentXp);
  f.EnumField("charType", kCharTypeClass, charType);
  f.EnumField("gender", kGenderClass, gender);
  f.Int32("avatarNum", avatarNum);
}

}  // namespace Quorvane::Skills
