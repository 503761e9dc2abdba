/*
 * Runs the first-launch window, where the player types a name and picks a sex before the game goes
 * on. Start opens it through a coroutine only while the saved `firstLaunch` flag is set; the
 * coroutine pauses the game and adds the handlers. Name and sex go straight into the live player
 * record as they are entered, and Confirm checks them, undoes the pause, clears the flag, saves
 * and starts the tutorial.
 */
#include "menu/customization/CustomizationSexAndName.h"

#include "data/CharacterSkills.h"
#include "data/CustomizationData.h"
#include "data/GameData.h"
#include "data/SaveData.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/StateDump.h"
#include "engine/platform/Localization.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Utf8.h"
#include "game/GameState.h"
#include "game/Player.h"
#include "shared/GUITextFadeOut.h"
#include "shared/GameTimeController.h"
#include "shared/ITutorialStarter.h"

namespace Quorvane::Menu::Customization {

using Skills::SkillData;

namespace {

std::string Text(const char* key) {
  auto& texts = engine::Localization::Shared();
  return texts.Has(key) ? texts.Get(key) : key;
}

void SetAlpha(engine::Button* button, float alpha) {
  if (!button) return;
  if (engine::Graphic* g = button->targetGraphic()) {
    engine::Color c = g->color();
    c.a = alpha;
    g->SetColor(c);
  }
}

}  // namespace

void CustomizationSexAndName::Start() {
  auto* data = Data::GameData::Instance();
  if (data) {
    dataCustomization = data->customiztionData;
    skillData = data->skillData;
  }
  playerInfo = Player();
  // An animator wired by the scene wins over the one found on the player.
  if (!playerAnimator)
    if (Game::GameState* hub = Game::GameState::instance.Get(); hub && hub->player)
      playerAnimator = hub->player->GetComponent<engine::Animator>();
  engine::StateDump::Register("firstLaunch", [this] {
    return nlohmann::json{{"shown", shown_},
                          {"open", customizationMenu && customizationMenu->activeSelf()},
                          {"firstLaunch", dataCustomization ? dataCustomization->firstLaunch : false}};
  });
  if (dataCustomization && dataCustomization->firstLaunch) StartCoroutine(StartMenu());
}

// The registered callback holds `this`, so it must be gone before the component is.
void CustomizationSexAndName::OnDisable() { engine::StateDump::Unregister("firstLaunch"); }

SkillData::CharacterSkills* CustomizationSexAndName::Player() {
  // The record list is replaced by a load or reset; the live player record is found again then.
  return Game::CachedPlayerRecord(playerInfo);
}

// Runs the opening a frame after Start. The animator is switched to unscaled time so that the
// model in the preview keeps moving during the pause. Pause is given `this`, and Confirm has to
// resume with the same owner.
engine::Routine CustomizationSexAndName::StartMenu() {
  co_await engine::NextFrame();
  if (playerAnimator) playerAnimator->SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
  Game::GameTimeController::Pause(this);
  if (input) {
    input->SetCaretBlinkRate(kCaretBlinkRate);
    input->SetCharacterLimit(kNameLimit);
  }
  if (customizationMenu) customizationMenu->SetActive(true);
  if (cameraAvatar) cameraAvatar->SetEnabled(true);
  shown_ = true;
  // The record may already hold a gender, but only a press on one of the two buttons counts as a
  // choice.
  sexChosen = false;
  if (input)
    input->onValueChanged.AddListener([this](std::string text) {
      if (auto* player = Player()) player->SetName(std::move(text));
    });
  if (male) male->onClick.AddListener([this] { ChooseSex(SkillData::Gender::Male); });
  if (female) female->onClick.AddListener([this] { ChooseSex(SkillData::Gender::Female); });
  if (startGame) startGame->onClick.AddListener([this] { Confirm(); });
}

// The button that was not chosen is dimmed and stays clickable, so the choice can be changed until
// Confirm.
void CustomizationSexAndName::ChooseSex(SkillData::Gender gender) {
  sexChosen = true;
  if (auto* player = Player()) player->gender = gender;
  SetAlpha(male, gender == SkillData::Gender::Male ? 1.f : kDimmedAlpha);
  SetAlpha(female, gender == SkillData::Gender::Female ? 1.f : kDimmedAlpha);
}

// Counts characters, not bytes: a single "é" takes two bytes in UTF-8 but is still too short. A
// missing record fails as well.
bool CustomizationSexAndName::ValidateShortName() {
  auto* player = Player();
  return player && engine::utf8::Length(player->Name()) > 1;
}

void CustomizationSexAndName::Confirm() {
  std::string message;
  const bool nameValid = ValidateShortName();
  if (!nameValid) message += Text("charNameTooShort");
  // The wording depends on whether the name was refused too: with both missing the second text
  // continues the first, otherwise it stands alone.
  if (!sexChosen) message += message.empty() ? Text("chooseMaleFemale") : Text("alsoNeedToChooseSex");
  if (!nameValid || !sexChosen) {
    // Written in real time because the game clock is still paused here.
    if (textMessage) textMessage->WriteRealtime(message);
    return;
  }
  Game::GameTimeController::Resume(this);
  if (playerAnimator) playerAnimator->SetUpdateMode(engine::AnimatorUpdateMode::AnimatePhysics);
  if (customizationMenu) customizationMenu->SetActive(false);
  // Must be cleared before the save below, or the next launch would load the old flag and open the
  // window again.
  if (dataCustomization) dataCustomization->firstLaunch = false;
  if (cameraAvatar) cameraAvatar->SetEnabled(false);
  if (auto* data = Data::GameData::Instance(); data && data->saveData) data->saveData->Save();
  if (tutorial) tutorial->StartTutorial();
}

}  // namespace Quorvane::Menu::Customization
