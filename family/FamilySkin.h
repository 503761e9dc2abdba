#pragma once
#include "data/SkillData.h"
#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class RawImage;
class Text;
}  // namespace engine
namespace Quorvane::Menu::Customization {
class Skin;
}

namespace Quorvane::Family {

class FamilyChangeSkinMenu;

// One coat in a family member's coat menu: worn (tick), owned for the family (wear it) or for sale.
class FamilySkin : public engine::Component {
 public:
  engine::GameObject* tick = nullptr;
  engine::RawImage* avatar = nullptr;
  engine::Button* currentSkinBtn = nullptr;
  engine::Button* buySkinBtn = nullptr;
  engine::Text* priceText = nullptr;
  Skills::SkillData::CharacterSkills* character = nullptr;
  int thisSkinNum = 0;
  FamilyChangeSkinMenu* familyChangeSkinMenu = nullptr;
  Menu::Customization::Skin* skin = nullptr;

  void Setup(int thisSkinNum, Skills::SkillData::CharacterSkills* character, FamilyChangeSkinMenu* menu,
             Menu::Customization::Skin* thisSkin, const Menu::Customization::Skin* currentSkin);
  bool CheckIfPlayerHasMoneyForBuying() const;
  void BuyDress();

 private:
  void Wear();
  void Buy();
  void Save() const;
};

}  // namespace Quorvane::Family
