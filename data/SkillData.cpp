/*
 * Keeps the list of characters and looks records up in it by type. LoadContent swaps in a new list
 * and fills it from the authored entries, and the lookups scan that list in order. They hand out
 * plain pointers to records the list owns, so a pointer lasts only until the list is replaced.
 */
#include "data/SkillData.h"

#include "data/CharacterSkills.h"
#include "data/ContentFile.h"

namespace Quorvane::Skills {

SkillData::SkillData() : characters(std::make_unique<CharacterList>()) {}
// Defined here, where CharacterSkills is complete: the header only declares it, and the list's
// unique_ptr must see the whole class to delete one.
SkillData::~SkillData() = default;

void SkillData::LoadContent(const Data::ContentNode& content) {
  // The authored list is what a run starts with until the save file replaces it.
  characters = std::make_unique<CharacterList>();
  for (const auto& c : content.Array("characters")) {
    const std::string type = c.String("charType");
    const std::string gender = c.String("gender");
    // Tested before the conversion below, whose last branch accepts whatever is left: without
    // this, 'player' in lower case would load as a Baby.
    if (type != "Player" && type != "Consort" && type != "Baby")
      throw Data::ContentError(c.File() + ": key '" + c.Path() + ".charType' names no character type: " + type);
    if (gender != "Male" && gender != "Female")
      throw Data::ContentError(c.File() + ": key '" + c.Path() + ".gender' names no gender: " + gender);
    auto record = std::make_unique<CharacterSkills>(c.Int("avatarNum"), c.String("name"), 0, 0, 0, 0, 1, 0,
                                                    type == "Player"    ? CharType::Player
                                                    : type == "Consort" ? CharType::Consort
                                                                        : CharType::Baby,
                                                    gender == "Male" ? Gender::Male : Gender::Female);
    characters->items().push_back(std::move(record));
  }
}

SkillData::CharacterSkills* SkillData::GetPlayerStats() const {
  for (const auto& c : *characters)
    if (c->charType == CharType::Player) return c.get();
  return nullptr;
}

std::vector<SkillData::CharacterSkills*> SkillData::GetCharsOfType(CharType type) const {
  std::vector<CharacterSkills*> found;
  for (const auto& c : *characters)
    if (c->charType == type) found.push_back(c.get());
  return found;
}

bool SkillData::HasNoCosort() const { return GetCharsOfType(CharType::Consort).empty(); }

}  // namespace Quorvane::Skills
