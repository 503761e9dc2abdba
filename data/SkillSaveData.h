#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "data/CharacterSkills.h"
#include "data/ISavable.h"

namespace Quorvane::Skills {

// The saved record of every character. On load the saved objects themselves become the live characters.
class SkillSaveData final : public Data::ISavable {
 public:
  static constexpr std::string_view kClassName = "Quorvane.Skills.SkillSaveData";
  // The family's size limits: one mate, four babies.
  static constexpr int kMaxBabies = 4;

  std::string_view ClassName() const override { return kClassName; }
  void Fields(Data::SaveFields& f) override {
    Data::SavedPointers<SkillData::CharacterSkills> list(characters);
    f.ObjectList("characters", list);
  }
  void Save() override;
  void Load() override;
  void LoadDefault() override;
  SkillData& Data() const;

 private:
  std::vector<std::unique_ptr<SkillData::CharacterSkills>> characters;
};

}  // namespace Quorvane::Skills
