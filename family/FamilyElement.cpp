/*
 * Fills one row of the family screen from a character record and carries out what is pressed in
 * it. Setup binds the row to the record, runs the setters and subscribes to level changes; the
 * setters write labels and rebind buttons to handlers on this row. The handlers for feeding and
 * skill points change the record, then call FillContainerWithData on the screen, which discards
 * the rows and builds new ones. Such a handler therefore goes on running in a row that is already
 * hidden and due for destruction, and has to finish within the frame.
 */
#include "family/FamilyElement.h"

#include "content/art/Portrait.h"
#include "data/CharacterSkills.h"
#include "data/CustomizationData.h"
#include "data/GameData.h"
#include "data/MoneyData.h"
#include "data/SaveData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "family/FamilyController.h"
#include "family/FamilyInfoController.h"
#include "family/SkillUpgrade.h"
#include "game/GameState.h"
#include "game/Player.h"
#include "game/testworld/PlayerRig.h"
#include "menu/customization/PlayerCustomization.h"
#include "menu/customization/WardrobeArt.h"
#include "progression/upgrades/UpgradeController.h"
#include "shared/GUITextFadeOut.h"

namespace Quorvane::Family {

using Skills::SkillData;

// An "a" counts 1, a two-byte "é" counts 1 and a four-byte character counts 2, so the three
// together give 4. Nothing is validated: malformed bytes still produce some number.
size_t Utf16Length(const std::string& utf8) {
  size_t units = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    // Plain char may be signed; without the cast a lead byte of 0xF0 would compare as -16 and
    // count as one unit.
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if ((byte & 0xC0) == 0x80) continue;  // continuation byte
    units += byte >= 0xF0 ? 2 : 1;        // four-byte sequences need a surrogate pair
  }
  return units;
}

namespace {

void SetLabel(engine::Text* label, const std::string& text) {
  if (label) label->SetText(text);
}

// Clears the old listeners first, so that setting up a row twice does not make one press act
// twice. An empty handler leaves the button without an action.
void Rebind(engine::Button* button, std::function<void()> handler) {
  if (!button) return;
  button->onClick.RemoveAllListeners();
  if (handler) button->onClick.AddListener(std::move(handler));
}

// The namespace Data stays reachable beside this function, because a name before :: is looked up
// only among namespaces, types and templates. Callers test the result for null.
Data::GameData* Data() { return Data::GameData::Instance(); }

}  // namespace

// A null record stops the setup before any button is bound, which is why AddSkill uses character
// without a test.
void FamilyElement::Setup(FamilyInfoController* screen, SkillData::CharacterSkills* record) {
  character = record;
  controller = screen;
  if (!character) return;
  SetName(character->Name());
  SetAvatar(character);
  SetGender(character->gender);
  SetSkills(character);
  SetXpStats(character);
  SetMakingBaby(character);
  SetSkin(character);
  // Calling Setup again for the same record must not add a second LevelChanged subscription.
  if (subscribedTo_ != character) {
    character->LevelChanged.Add(this, &FamilyElement::Resetup);
    subscribedTo_ = character;
  }
}

void FamilyElement::SetName(const std::string& name) {
  // Only the shown text is replaced; the record keeps the unnamed value until an edit is accepted.
  const std::string shown = name == kUnnamedPlayer ? kUnnamedShownAs : name;
  if (nameInput) {
    nameInput->SetTextWithoutNotify(shown);
    nameInput->onEndEdit.RemoveAllListeners();
    nameInput->onEndEdit.AddListener([this](std::string s) { NameEdited(s); });
  }
  SetLabel(nameText, shown);
}

void FamilyElement::SetAvatar(SkillData::CharacterSkills* record) {
  if (!avatar) return;
  if (record->charType == SkillData::CharType::Player) {
    if (auto* look = engine::GameObject::FindObjectOfType<Menu::Customization::PlayerCustomization>())
      avatar->SetTexture(look->playerTexture.get());
    return;
  }
  // A member whose body is in the world is pictured from it; one not placed yet shows its coat.
  for (auto* body : engine::GameObject::FindObjectsOfType<Skills::SkillUpgrade>())
    if (body->skills == record) {
      // The door home stands behind where the family waits: it is no part of their picture.
      portrait_ = Art::RenderPortrait(body->transform(), kPortraitSize, Game::WorldLayers::kAllButScenery);
      // SetTexture is given a bare pointer, so portrait_ has to hold on to the texture.
      avatar->SetTexture(portrait_.get());
      avatar->SetColor(engine::Color::White());
      return;
    }
  auto* data = Data();
  if (!data || !data->customiztionData) return;
  const auto& skins = data->customiztionData->skins;
  // A number outside the list, for example -1, or 12 with 12 skins, leaves the picture as it was.
  // The sign is tested before the cast, which would turn -1 into a huge index.
  if (record->avatarNum < 0 || static_cast<size_t>(record->avatarNum) >= skins.size()) return;
  const auto& skin = skins[static_cast<size_t>(record->avatarNum)];
  avatar->SetTexture(Menu::Customization::WardrobeArt::SkinPicture(skin.skinSprite, skin.playerSkin).get());
}

void FamilyElement::SetGender(SkillData::Gender gender) {
  if (maleIcon) maleIcon->SetActive(gender == SkillData::Gender::Male);
  if (femaleIcon) femaleIcon->SetActive(gender == SkillData::Gender::Female);
}

void FamilyElement::SetSkills(SkillData::CharacterSkills* record) {
  SetLabel(availableSkillPtsText, std::to_string(record->SkillPointsAvailable()));
  SetLabel(attackSkillPtsText, std::to_string(record->AttackSkillPoints()));
  SetLabel(energySkillPtsText, std::to_string(record->EnergySkillPoints()));
  SetLabel(lifeSkillPtsText, std::to_string(record->LifeSkillPoints()));
  const bool points = record->SkillPointsAvailable() > 0;
  const std::pair<engine::Button*, SkillData::Skill> buttons[] = {{addEnergySkillBtn, SkillData::Skill::Energy},
                                                                  {addLifeSkillBtn, SkillData::Skill::Life},
                                                                  {addAttackSkillBtn, SkillData::Skill::Attack}};
  for (auto [button, skill] : buttons) {
    if (!button) continue;
    button->SetInteractable(points);
    // The copy skill = skill is needed because C++17 does not let a lambda capture a structured
    // binding by name.
    Rebind(button, points ? std::function<void()>([this, skill = skill] { AddSkill(skill); }) : nullptr);
  }
}

void FamilyElement::AddSkill(SkillData::Skill skill) {
  character->AddSkillPoint(skill);
  if (controller) controller->FillContainerWithData();
  Save();
  // An upgrade screen found in the scene is called directly; the static event is raised here only
  // when there is none.
  if (auto* screen = engine::GameObject::FindObjectOfType<Menu::Upgrades::UpgradeController>())
    screen->ForceUpgrade();
  else
    Menu::Upgrades::UpgradeController::Upgraded.Invoke();
}

void FamilyElement::SetXpStats(SkillData::CharacterSkills* record) {
  SetLabel(currentLevelText, std::to_string(record->Level()));
  SetLabel(xpToGetNextLvlText, std::to_string(record->CurrentXp()) + "/" + std::to_string(record->NeedXpForLevelUp()));
  if (!feedBtn) return;
  auto* data = Data();
  const bool food = data && data->moneyData && data->moneyData->Food() > 0;
  feedBtn->SetInteractable(food);
  Rebind(feedBtn, [this] { Feed(); });
}

// Does not check the amount of food: it relies on SetXpStats disabling the button at 0, and the
// refill after each feeding renews that state.
void FamilyElement::Feed() {
  auto* data = Data();
  if (!character || !data || !data->moneyData) return;
  int32_t xp = kFeedXp;
  if (character->charType == SkillData::CharType::Player) {
    // Without a hub or a player body the health is skipped, but the experience is still given and
    // the food still spent.
    if (Game::GameState* hub = Game::GameState::instance.Get(); hub && hub->player)
      hub->player->SetHealth(hub->player->Health() + kFeedHealthPlayer);
    xp = kFeedXpPlayer;
  }
  character->AddXp(xp);
  // A refill set off by AddXp through LevelChanged comes before the food is taken, so the refill
  // below is the one that shows the new state.
  data->moneyData->SetFood(data->moneyData->Food() - 1);
  if (controller) controller->FillContainerWithData();
  // Tested after AddXp, so the feeding that lifts a baby to level 3 takes effect at once.
  if (character->charType == SkillData::CharType::Baby && character->Level() == 3)
    if (Game::GameState* hub = Game::GameState::instance.Get()) hub->BabyGrowsUp();
  if (controller) controller->FeedMessage(character);
  Save();
}

void FamilyElement::SetMakingBaby(SkillData::CharacterSkills* record) {
  if (!makeBabyBtn) return;
  auto* data = Data();
  if (record->charType != SkillData::CharType::Consort || !data || !data->skillData) {
    makeBabyBtn->gameObject()->SetActive(false);
    return;
  }
  const int babies = static_cast<int>(data->skillData->GetCharsOfType(SkillData::CharType::Baby).size());
  const SkillData::CharacterSkills* player = data->skillData->GetPlayerStats();
  const int level = player ? player->Level() : 1;
  if (babies >= 5) {
    makeBabyBtn->gameObject()->SetActive(false);
    return;
  }
  makeBabyBtn->gameObject()->SetActive(true);
  static constexpr int kLevelFor[] = {3, 6, 10, 20};
  // The count is tested first because the table has four entries. With 2 babies at level 9, 9 >=
  // 10 fails and a press leads to ErrorMakingBaby(2, 9). With 4 babies the button still shows, but
  // a press only explains the refusal.
  const bool allowed = babies < 4 && level >= kLevelFor[babies];
  Rebind(makeBabyBtn, [this, allowed, babies, level] {
    if (!controller) return;
    if (allowed) {
      controller->MakeBaby();
      controller->FillContainerWithData();
    } else {
      controller->ErrorMakingBaby(babies, level);
    }
  });
}

void FamilyElement::SetSkin(SkillData::CharacterSkills* record) {
  if (!changeSkinBtn) return;
  const bool player = record->charType == SkillData::CharType::Player;
  changeSkinBtn->gameObject()->SetActive(!player);
  Rebind(changeSkinBtn, player ? nullptr : std::function<void()>([this] {
           if (controller) controller->ChangeSkinFor(character);
         }));
}

// True when nobody has the name, or when its single holder is this row's character, so confirming
// an unchanged name passes. Without a character list there is nothing to clash with and any name
// passes.
bool FamilyElement::ValidateIdenticalNames(const std::string& s) const {
  auto* data = Data();
  if (!data || !data->skillData || !data->skillData->characters) return true;
  int named = 0;
  const SkillData::CharacterSkills* holder = nullptr;
  for (const auto& c : *data->skillData->characters)
    if (c->Name() == s) ++named, holder = c.get();
  return named == 0 || (named == 1 && holder == character);
}

// A lone "é" measures 1 and is refused, while a lone four-byte character measures 2 and passes.
bool FamilyElement::ValidateNameLength(const std::string& s) { return Utf16Length(s) > 1; }

void FamilyElement::NameEdited(const std::string& s) {
  if (!character) return;
  // Both checks run, so a one-letter name that another character holds shows two texts, one after
  // the other.
  std::string error;
  if (!ValidateNameLength(s)) error += Text("charNameTooShort");
  if (!ValidateIdenticalNames(s)) error += Text("charIdenticalName");
  if (error.empty()) {
    character->SetName(s);
    SetLabel(nameText, s);
    return;
  }
  if (nameInput)
    nameInput->SetTextWithoutNotify(character->Name() == kUnnamedPlayer ? kUnnamedShownAs : character->Name());
  if (controller && controller->textMessage) controller->textMessage->WriteRealtime(error);
}

// The level itself is not used: the whole list is rebuilt from the records, and this row is
// replaced with it.
void FamilyElement::Resetup(int32_t) {
  if (controller) controller->FillContainerWithData();
}

void FamilyElement::OnDisable() {
  // A load frees the records, and their subscriber lists with them.
  if (subscribedTo_ && Game::IsLiveRecord(subscribedTo_))
    subscribedTo_->LevelChanged.Remove(this, &FamilyElement::Resetup);
  // Cleared whether or not the record was still alive, so that a later Setup subscribes afresh.
  subscribedTo_ = nullptr;
}

void FamilyElement::Save() const {
  if (auto* data = Data(); data && data->saveData) data->saveData->Save();
}

}  // namespace Quorvane::Family
