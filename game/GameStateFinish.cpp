/*
 * Pays out a finished quest and shows the win screen. Win stops time, works out the coins, adds
 * coins and experience to the player's data, starts the animation and saves. The resume button
 * then restarts time, hides the screen and hands control back to the quest controller. Start must
 * have looked up the economy upgrade before Win for its bonus to count.
 */
#include "game/GameStateFinish.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "data/CharacterSkills.h"
#include "data/GameData.h"
#include "data/LevelData.h"
#include "data/MoneyData.h"
#include "data/SaveData.h"
#include "engine/core/GameObject.h"
#include "engine/core/StateDump.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/WindowStars.h"
#include "shared/GameTimeController.h"
#include "shared/IQuestFinisher.h"
#include "shared/SoundController.h"

namespace Quorvane::Game {

int32_t GameStateFinish::RewardWithEconomy(int32_t reward, int32_t economyLevel) {
  // A reward of 50 at economy level 3 gives a product of 150; 5% of it is 7.5, floored to 7, so 57
  // coins are paid. Level 0 pays the plain reward.
  const int32_t product = economyLevel * reward;
  return reward + static_cast<int32_t>(std::floor(0.05f * static_cast<float>(product)));
}

void GameStateFinish::Start() {
  if (auto* data = Data::GameData::Instance(); data && data->upgradeData)
    upgradEconomy = data->upgradeData->GetUpgradeByName(kEconomyUpgradeName);
}

void GameStateFinish::OnEnable() {
  engine::StateDump::Register("winScreen", [this] {
    return nlohmann::json{
        {"shown", winMenu && winMenu->activeInHierarchy()}, {"reward", currentReward}, {"xpReward", currentXpReward}};
  });
}

void GameStateFinish::OnDisable() { engine::StateDump::Unregister("winScreen"); }

void GameStateFinish::Win(IQuestFinisher* questController, Data::Levels::Level* currentQuest) {
  GameTimeController::Pause(this);
  if (winMenu) winMenu->SetActive(true);

  const int32_t economyLevel = upgradEconomy ? upgradEconomy->CurrentUpgradeLevel() : 0;
  // currentQuest must not be null: it is read here without a check, unlike the scene's fields.
  currentReward = RewardWithEconomy(currentQuest->reward, economyLevel);
  if (moneyText) moneyText->SetText(std::to_string(currentReward));
  currentXpReward = currentQuest->xpReward;
  if (xpText) xpText->SetText(std::to_string(currentXpReward));

  auto* data = Data::GameData::Instance();
  if (data && data->moneyData) data->moneyData->SetMoney(data->moneyData->Money() + currentReward);
  // A level-up here opens the level-up window over this screen.
  if (data && data->skillData)
    if (auto* record = data->skillData->GetPlayerStats()) record->AddXp(currentQuest->xpReward);

  StartWinAnimation();
  if (auto* sound = Sound::SoundController::Instance()) sound->Play("win", 1, 1);
  // Saving comes after both payments, so the file holds the new coins and experience together.
  if (data && data->saveData) data->saveData->Save();

  if (!resumeButton) return;
  // Win may run again on the same screen. Without clearing, one click would also run the handlers
  // of earlier wins and finish their quests again.
  resumeButton->onClick.RemoveAllListeners();
  resumeButton->onClick.AddListener([this, questController] {
    GameTimeController::Resume(this);
    if (winMenu) winMenu->SetActive(false);
    if (questController) questController->FinishQuest();
  });
}

void GameStateFinish::StartWinAnimation() {
  StarFrom(star1);
  StarFrom(star2);
  StarFrom(star3);
  if (resumeButtonRectTr) resumeButtonRectTr->SetLocalScale(engine::Vector3(0));
  StarIn(star1, 1.2f);
  StarIn(star2, 2.0f);
  StarIn(star3, 2.8f);
  // The button cannot be pressed while it is scaled to nothing, so the player sees the stars first.
  if (resumeButtonRectTr)
    engine::Tweens::Scale(resumeButtonRectTr->transform(), 1.f, 1.f).SetDelay(3.1f).SetUpdate(true);
}

}  // namespace Quorvane::Game
