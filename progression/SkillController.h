#pragma once
#include <cstdint>

#include "data/SkillData.h"
#include "engine/core/Component.h"

namespace Quorvane::Skills {

// Grants experience to the player or to any character; both records are cached when the object starts.
class SkillController final : public engine::Component {
 public:
  void AddXpToPlayer(int32_t xpPoints);
  void AddXpToCharacter(SkillData::CharacterSkills& character, int32_t xpPoints);

  SkillData* skills = nullptr;
  SkillData::CharacterSkills* playerSkills = nullptr;

 protected:
  void Start() override;
};

}  // namespace Quorvane::Skills
