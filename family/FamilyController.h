#pragma once
#include <array>
#include <string>

#include "data/SkillData.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}
namespace Quorvane::Data {
class SaveData;
}
namespace Quorvane::Game {
class GUITextFadeOut;
}

namespace Quorvane::Family {

class Consort;
class FamilySpawner;

// Takes the mate and makes babies: adds their records to the character list and places their bodies.
class FamilyController : public engine::Component {
 public:
  static constexpr int kNameCount = 20;

  FamilyController();

  // Set in the scene.
  FamilySpawner* familySpawner = nullptr;
  Game::GUITextFadeOut* message = nullptr;
  engine::Button* makeFamily = nullptr;
  // Localization keys "female1".."female20" and "male1".."male20".
  std::array<std::string, kNameCount> femaleNames;
  std::array<std::string, kNameCount> maleNames;
  engine::Ref<Consort> probableConsort;
  Skills::SkillData* skillData = nullptr;
  Data::SaveData* saveData = nullptr;

  // Shows or hides the take-as-mate button; a given candidate is remembered.
  void ActivateButtonMakeFamily(bool v, Consort* consort);
  // The new mate's record, or null when there is a mate already.
  Skills::SkillData::CharacterSkills* AddConsort();
  // A localized name of that sex that no character has.
  std::string FindName(Skills::SkillData::Gender gender) const;
  void MakeBaby();

 protected:
  void Start() override;
  // The "family" section of the state dump: every character with its kind, sex and level.
  void OnEnable() override;
  void OnDisable() override;

 private:
  void MakeFamilyClicked();
  void Save() const;
};

// The localized text of a key (the key itself when the table lacks it).
std::string Text(const std::string& key);

}  // namespace Quorvane::Family
