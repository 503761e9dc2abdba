/*
 * Rebuilds the coat list for one family member and passes a changed coat on to that member's body.
 * OpenFor throws away the old entries and creates one per catalogue coat, handing each the member,
 * this menu and the coat now worn. ChangedSkin finds the body by its character record.
 */
#include "family/FamilyChangeSkinMenu.h"

#include "data/CharacterSkills.h"
#include "data/CustomizationData.h"
#include "data/GameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "family/FamilySkin.h"
#include "menu/customization/CustomizationMate.h"

namespace Quorvane::Family {

void FamilyChangeSkinMenu::OpenFor(Skills::SkillData::CharacterSkills* character) {
  if (!familyPanel || !familyPanel->activeInHierarchy() || !character) return;
  for (engine::GameObject* entry : familyElements) {
    // Hidden at once, so the old entry does not show beside the new ones whenever its destruction
    // takes effect.
    entry->SetActive(false);
    engine::Destroy(entry);
  }
  familyElements.clear();
  auto* data = Data::GameData::Instance();
  if (!data || !data->customiztionData) return;
  auto& skins = data->customiztionData->skins;
  const auto worn = static_cast<size_t>(character->avatarNum);
  // A coat number outside the catalogue, such as 8 with 8 coats, gives null, and the entries are
  // then set up with no current coat.
  const Menu::Customization::Skin* current = worn < skins.size() ? &skins[worn] : nullptr;
  for (size_t i = 0; i < skins.size(); ++i) {
    engine::GameObject* entry = engine::Templates::Instantiate(familySkinElementTemplate, engine::Vector3(0),
                                                               engine::math::Identity(), container);
    familyElements.push_back(entry);
    if (auto* skin = entry->GetComponent<FamilySkin>())
      skin->Setup(static_cast<int>(i), character, this, &skins[i], current);
  }
}

void FamilyChangeSkinMenu::ChangedSkin(Skills::SkillData::CharacterSkills* character) {
  for (auto* mate : engine::GameObject::FindObjectsOfType<Menu::Customization::CustomizationMate>())
    if (mate->character == character) {
      // Stops at the first body bound to this very record; records are compared by address, not by
      // name.
      mate->Setup(mate->character);
      return;
    }
}

}  // namespace Quorvane::Family
