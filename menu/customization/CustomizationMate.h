#pragma once
#include "data/SkillData.h"
#include "engine/core/Component.h"

namespace engine {
class SkinnedMeshRenderer;
}

namespace Quorvane::Menu::Customization {

// Dresses a family member's model in the coat its record names (avatarNum).
class CustomizationMate : public engine::Component {
 public:
  Skills::SkillData::CharacterSkills* character = nullptr;
  engine::SkinnedMeshRenderer* charRenderer = nullptr;

  void Setup(Skills::SkillData::CharacterSkills* charact);
};

}  // namespace Quorvane::Menu::Customization
