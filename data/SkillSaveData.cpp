#include "data/SkillSaveData.h"

#include "data/GameData.h"

namespace Quorvane::Skills {

SkillData& SkillSaveData::Data() const { return *Data::GameData::Instance()->skillData; }

void SkillSaveData::Save() {
  characters.clear();
  for (const auto& c : *Data().characters) characters.push_back(std::make_unique<SkillData::CharacterSkills>(*c));
}

void SkillSaveData::Load() {
  auto list = std::make_unique<SkillData::CharacterList>();
  // Appended quietly: nobody may mistake a load for a new family member.
  for (auto& c : characters) list->items().push_back(std::move(c));
  characters.clear();
  Data().characters = std::move(list);
}

void SkillSaveData::LoadDefault() {
  auto list = std::make_unique<SkillData::CharacterList>();
  list->Add(std::make_unique<SkillData::CharacterSkills>(0, "Player", 0, 0, 0, 0, 1, 0, SkillData::CharType::Player,
                                                         SkillData::Gender::Male));
  Data().characters = std::move(list);
}

}  // namespace Quorvane::Skills
