#pragma once
#include <string>
#include <vector>

#include "data/SkillData.h"
#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Quorvane::Family {

// The coat menu of one family member: an entry per coat of the catalogue.
class FamilyChangeSkinMenu : public engine::Component {
 public:
  engine::GameObject* familyPanel = nullptr;
  std::string familySkinElementTemplate;  // template of one entry (a FamilySkin)
  engine::Transform* container = nullptr;
  std::vector<engine::GameObject*> familyElements;

  void OpenFor(Skills::SkillData::CharacterSkills* character);
  // The member's body in the world puts on its new coat.
  void ChangedSkin(Skills::SkillData::CharacterSkills* character);
};

}  // namespace Quorvane::Family
