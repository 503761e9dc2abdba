/*
 * Puts a coat texture on a family member's model, looked up in the skin catalogue by the number in
 * the character's record.
 */
#include "menu/customization/CustomizationMate.h"

#include "data/CharacterSkills.h"
#include "data/CustomizationData.h"
#include "data/GameData.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "menu/customization/WardrobeArt.h"

namespace Quorvane::Menu::Customization {

// The record is stored even when a missing renderer or catalogue ends the call early. With three
// skins, avatarNum 2 picks the last, while 3 or -1 falls back to 0.
void CustomizationMate::Setup(Skills::SkillData::CharacterSkills* charact) {
  character = charact;
  auto* data = Data::GameData::Instance();
  if (!charact || !charRenderer || !data || !data->customiztionData) return;
  const auto& skins = data->customiztionData->skins;
  // A saved index outside the catalogue (a shorter catalogue than the save knew) shows the first coat.
  const size_t index = charact->avatarNum >= 0 && static_cast<size_t>(charact->avatarNum) < skins.size()
                           ? static_cast<size_t>(charact->avatarNum)
                           : 0;
  if (engine::Material* material = charRenderer->material())
    material->SetTexture("_MainTex", WardrobeArt::CoatTexture(skins[index].playerSkin));
}

}  // namespace Quorvane::Menu::Customization
