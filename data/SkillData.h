#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "utils/ObservableList.h"

namespace Quorvane::Data {
class ContentNode;
}

namespace Quorvane::Skills {

// Every character the player owns, the player first, each with its experience and skills.
class SkillData {
 public:
  enum class Skill : int32_t { Life = 0, Energy = 1, Attack = 2 };
  enum class CharType : int32_t { Player = 0, Consort = 1, Baby = 2 };
  enum class Gender : int32_t { Male = 0, Female = 1 };
  class CharacterSkills;
  using CharacterList = Utils::ObservableList<std::unique_ptr<CharacterSkills>>;

  static constexpr int MAX_LEVEL_DETERMINED_IN_TABLE = 20;
  // Entry i: the experience to pass level i (entry 0 serves a level of 0 only).
  static constexpr std::array<int32_t, MAX_LEVEL_DETERMINED_IN_TABLE> LevelXpTable = {
      50, 100, 150, 225, 290, 390, 500, 640, 780, 1000, 1200, 1600, 1900, 2300, 2700, 3200, 3800, 4500, 5500, 6900};
  // What level 20 needs, and each level past it adds: the table's last entry.
  static constexpr int32_t XpPerLevelPastTable() { return LevelXpTable.back(); }

  SkillData();
  ~SkillData();
  SkillData(const SkillData&) = delete;
  SkillData& operator=(const SkillData&) = delete;

  void LoadContent(const Data::ContentNode& content);

  // The first character of type Player, or null.
  CharacterSkills* GetPlayerStats() const;
  std::vector<CharacterSkills*> GetCharsOfType(CharType type) const;
  bool HasNoCosort() const;

  // Replaced as a whole when the save file is loaded or reset, which drops every subscription to the
  // old list; holders of a record fetch it again after a load.
  std::unique_ptr<CharacterList> characters;
};

}  // namespace Quorvane::Skills
