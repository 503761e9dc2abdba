/*
 * Shows the quest offer and the mission line, and passes the end of a quest on. An offer pauses
 * the game under this component's name until accept or cancel resumes it; accepting goes through
 * StartQuest to the controller, cancelling clears the offer. The win and lose paths hide the
 * mission line and then have the controller finish the quest, except that a win goes to the win
 * menu when there is one.
 */
#include "quests/QuestGUIController.h"

#include "data/LevelData.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Localization.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/GameStateFinish.h"
#include "game/GameTimeController.h"
#include "quests/QuestController.h"
#include "quests/QuestLoseGUIController.h"

namespace Quorvane::Data::Levels {

void QuestGUIController::Awake() { ShowMissionText(false); }

void QuestGUIController::ProposeToCompleteQuest(QuestController* owner, Level* quest, engine::Camera* camera) {
  Game::GameTimeController::Pause(this);
  if (questProposalWindow) questProposalWindow->SetActive(true);
  if (questText) questText->SetText(engine::Localization::Shared().Get(quest->description));
  if (giverAvatar && camera) {
    avatar_ = SetupAvatar(camera);
    giverAvatar->SetTexture(avatar_.get());
  }
  if (acceptButton) {
    // The buttons serve one offer after another. Without this, the listener of an earlier offer
    // would still fire and start its quest as well.
    acceptButton->onClick.RemoveAllListeners();
    acceptButton->onClick.AddListener([this, owner, quest] {
      StartQuest(owner, quest);
      if (questProposalWindow) questProposalWindow->SetActive(false);
      Game::GameTimeController::Resume(this);
    });
  }
  if (cancelButton) {
    cancelButton->onClick.RemoveAllListeners();
    cancelButton->onClick.AddListener([this, owner] {
      if (questProposalWindow) questProposalWindow->SetActive(false);
      owner->ClearOffer();
      Game::GameTimeController::Resume(this);
    });
  }
}

std::shared_ptr<engine::Texture> QuestGUIController::SetupAvatar(engine::Camera* camera) {
  camera->SetEnabled(true);
  auto target = std::make_shared<engine::RenderTexture>(kAvatarSize, kAvatarSize, 24, "GiverPortrait");
  camera->SetTargetTexture(target);
  auto picture = std::make_shared<engine::Texture>(kAvatarSize, kAvatarSize, "GiverAvatar");
  // The order matters: the camera must render while the target is attached, and the pixels must be
  // copied before the target is released. The picture is a separate texture, so it outlives the
  // target.
  camera->Render();
  picture->ReadPixels(*target, {0, 0, kAvatarSize, kAvatarSize}, 0, 0);
  camera->SetTargetTexture(nullptr);
  target.reset();
  camera->SetEnabled(false);
  picture->Apply();
  return picture;
}

void QuestGUIController::StartQuest(QuestController* owner, Level* quest) {
  owner->StartQuest(quest);
  ShowMissionText(true);
}

void QuestGUIController::RefreshQuestInfo(Level* currentQuest) {
  if (missionText) missionText->SetText(currentQuest->GetLevelInfo());
}

void QuestGUIController::Win(QuestController* owner, Level* quest) {
  ShowMissionText(false);
  // The menu receives a quest that has not been finished yet; without a menu the quest is finished
  // here at once.
  if (winMenu)
    winMenu->Win(owner, quest);
  else
    owner->FinishQuest();
}

void QuestGUIController::Lose(QuestController* owner, Level*) {
  ShowMissionText(false);
  owner->FinishQuest();
}

void QuestGUIController::LoseMessage(QuestController* owner, Level* quest) {
  // The message is taken from the quest before FinishQuest ends it.
  if (loseGUIController) loseGUIController->Show(quest->GetLoseMessage());
  ShowMissionText(false);
  owner->FinishQuest();
}

void QuestGUIController::ShowMissionText(bool show) {
  if (missionText) missionText->gameObject()->SetActive(show);
}

}  // namespace Quorvane::Data::Levels
