/*
 * Looks up the skill data and the player's record once in Start and passes experience on to AddXp,
 * so AddXpToPlayer needs Start to have run.
 */
#include "progression/SkillController.h"

#include "data/CharacterSkills.h"
#include "data/GameData.h"

namespace Quorvane::Skills {

void SkillController::Start() {
  skills = Data::GameData::Instance()->skillData;
  playerSkills = skills->GetPlayerStats();
}

void SkillController::AddXpToPlayer(int32_t xpPoints) { playerSkills->AddXp(xpPoints); }

void SkillController::AddXpToCharacter(SkillData::CharacterSkills& character, int32_t xpPoints) {
  character.AddXp(xpPoints);
}

}  // namespace Quorvane::Skills
