#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "progression/SkillData.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class RawImage;
class Text;
class Texture;
}  // namespace engine

namespace Quorvane::Family {

class FamilyInfoController;

// One row of the family screen: name (editable), coat, sex, skill points with their add buttons,
// level and experience with the feed button, the baby button (mate's row) and the change-coat button.
class FamilyElement : public engine::Component {
 public:
  static constexpr const char* kUnnamedPlayer = "Player";  // the player before it chose a name
  static constexpr const char* kUnnamedShownAs = "Tiblo";
  static constexpr int kFeedXp = 10, kFeedXpPlayer = 2;
  static constexpr float kFeedHealthPlayer = 10;
  static constexpr int kPortraitSize = 128;

  engine::InputField* nameInput = nullptr;
  engine::RawImage* avatar = nullptr;
  engine::GameObject* maleIcon = nullptr;
  engine::GameObject* femaleIcon = nullptr;
  engine::Text* nameText = nullptr;
  engine::Text* availableSkillPtsText = nullptr;
  engine::Text* attackSkillPtsText = nullptr;
  engine::Text* energySkillPtsText = nullptr;
  engine::Text* lifeSkillPtsText = nullptr;
  engine::Text* currentLevelText = nullptr;
  engine::Text* xpToGetNextLvlText = nullptr;
  engine::Button* makeBabyBtn = nullptr;
  engine::Button* feedBtn = nullptr;
  engine::Button* addAttackSkillBtn = nullptr;
  engine::Button* addEnergySkillBtn = nullptr;
  engine::Button* addLifeSkillBtn = nullptr;
  engine::Button* changeSkinBtn = nullptr;
  Skills::SkillData::CharacterSkills* character = nullptr;
  FamilyInfoController* controller = nullptr;

  void Setup(FamilyInfoController* controller, Skills::SkillData::CharacterSkills* character);
  void SetName(const std::string& name);
  void SetAvatar(Skills::SkillData::CharacterSkills* character);
  void SetGender(Skills::SkillData::Gender gender);
  void SetSkills(Skills::SkillData::CharacterSkills* character);
  void SetXpStats(Skills::SkillData::CharacterSkills* character);
  void SetMakingBaby(Skills::SkillData::CharacterSkills* character);
  void SetSkin(Skills::SkillData::CharacterSkills* character);
  bool ValidateIdenticalNames(const std::string& s) const;
  static bool ValidateNameLength(const std::string& s);
  void Resetup(int32_t level);
  // The end of editing the name: renames, or shows why not and puts the old name back.
  void NameEdited(const std::string& s);
  void Feed();

 protected:
  void OnDisable() override;

 private:
  void AddSkill(Skills::SkillData::Skill skill);
  void Save() const;
  Skills::SkillData::CharacterSkills* subscribedTo_ = nullptr;
  std::shared_ptr<engine::Texture> portrait_;  // the member pictured from its body, while the row shows it
};

// Length in 16-bit text units, as names are measured.
size_t Utf16Length(const std::string& utf8);

}  // namespace Quorvane::Family
