/*
 * Runs the family window: opening and closing it, rebuilding its rows and writing its message
 * line. Open and the actions in a row lead to FillContainerWithData, which makes a new
 * FamilyElement row for each character record; the rows hold a pointer back to this screen and
 * call it for babies, coats and messages. The records belong to the shared SkillData, which Start
 * fetches, so the window keeps no copy of them and has to be refilled after a change.
 */
#include "family/FamilyInfoController.h"

#include "data/GameData.h"
#include "data/SaveData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "family/FamilyChangeSkinMenu.h"
#include "family/FamilyController.h"
#include "family/FamilyElement.h"
#include "game/GUITextFadeOut.h"
#include "game/GameState.h"
#include "game/GameTimeController.h"
#include "progression/CharacterSkills.h"

namespace Quorvane::Family {

using Skills::SkillData;

FamilyInfoController::FamilyInfoController() {
  for (int i = 0; i < kFeedMessageCount; ++i)
    feedMessages[static_cast<size_t>(i)] = "feedMessage" + std::to_string(i + 1);
}

void FamilyInfoController::Start() {
  if (openButton) openButton->onClick.AddListener([this] { Open(); });
  if (closeButton) closeButton->onClick.AddListener([this] { Close(); });
  if (closeChangeSkinMenu) closeChangeSkinMenu->onClick.AddListener([this] { CloseSkinMenu(); });
  if (auto* hub = Data::GameData::Instance()) {
    data = hub->skillData;
    saveData = hub->saveData;
  }
  familyElements.clear();
}

// The panel is activated before the refill, because FillContainerWithData does nothing while it is
// inactive. Pause and the Resume in Close are both given this screen, so the two calls must stay
// paired.
void FamilyInfoController::Open() {
  if (familyPanel) familyPanel->SetActive(true);
  FillContainerWithData();
  Game::GameTimeController::Pause(this);
  if (textMessage) textMessage->Reset();
  if (rectFamily) {
    // Starts from zero so that the tween has something to grow from.
    rectFamily->SetLocalScale(engine::Vector3(0));
    engine::Tweens::Scale(rectFamily->transform(), 1.f, 0.5f).SetUpdate(true);
  }
}

void FamilyInfoController::Close() {
  if (familyPanel) familyPanel->SetActive(false);
  Game::GameTimeController::Resume(this);
}

// The rows are rebuilt because a coat changed in the menu alters a member's picture.
void FamilyInfoController::CloseSkinMenu() {
  if (familyChangeSkinObj) familyChangeSkinObj->SetActive(false);
  FillContainerWithData();
}

void FamilyInfoController::FillContainerWithData() {
  if (!familyPanel || !familyPanel->activeInHierarchy()) return;
  for (engine::GameObject* row : familyElements) {
    // Hidden at once: the old rows go at the end of the frame and must take no presses until then.
    row->SetActive(false);
    engine::Destroy(row);
  }
  // The pointers are dropped in the same call that destroys their rows, so a later refill never
  // touches a dead one. If the records are missing, the list simply stays empty.
  familyElements.clear();
  if (!data || !data->characters) return;
  for (const auto& character : *data->characters) {
    engine::GameObject* row =
        engine::Templates::Instantiate(familyElementTemplate, engine::Vector3(0), engine::math::Identity(), container);
    familyElements.push_back(row);
    if (auto* element = row->GetComponent<FamilyElement>()) element->Setup(this, character.get());
  }
}

// Checks neither the baby count nor the player's level; the row's button has done so before it
// calls this.
void FamilyInfoController::MakeBaby() {
  if (familyController) familyController->MakeBaby();
  if (Game::GameState* hub = Game::GameState::instance.Get()) hub->BabyMade();
}

// The limits repeat the table in FamilyElement::SetMakingBaby (3, 6, 10, 20), and the two must
// change together. One baby at level 5 gives the text for level 6; four babies match no case and
// get the general refusal.
void FamilyInfoController::ErrorMakingBaby(int childCount, int playerLvl) {
  const char* key = nullptr;
  if (childCount == 0 && playerLvl <= 2)
    key = "familyMustBeAtLvl3";
  else if (childCount == 1 && playerLvl <= 5)
    key = "familyMustBeAtLvl6";
  else if (childCount == 2 && playerLvl <= 9)
    key = "familyMustBeAtLvl10";
  else if (childCount == 3 && playerLvl < 20)
    key = "familyMustBeAtLvl20";
  if (!textMessage) return;
  if (!key) {
    textMessage->WriteRealtime(Text("familyCantHaveChildrenNow"));
    return;
  }
  const SkillData::CharacterSkills* player = data ? data->GetPlayerStats() : nullptr;
  textMessage->WriteRealtime((player ? player->Name() : std::string()) + " " + Text(key));
}

void FamilyInfoController::FeedMessage(SkillData::CharacterSkills* character) {
  if (!textMessage || !character) return;
  const auto& key = feedMessages[static_cast<size_t>(engine::Random::Range(0, kFeedMessageCount))];
  textMessage->WriteRealtime(character->Name() + ": " + Text(key));
}

void FamilyInfoController::ErrorChangingName(SkillData::CharacterSkills*, const std::string&,
                                             const std::string& errMessage) {
  if (textMessage) textMessage->WriteRealtime(errMessage);
}

// CloseSkinMenu later hides the same object and refills the rows.
void FamilyInfoController::ChangeSkinFor(SkillData::CharacterSkills* character) {
  if (familyChangeSkinObj) familyChangeSkinObj->SetActive(true);
  if (changeSkinMenu) changeSkinMenu->OpenFor(character);
}

}  // namespace Quorvane::Family
