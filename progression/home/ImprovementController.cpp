/*
 * Runs the home's purchase flow and its first-visit explanation. A spot calls ShowImprovement,
 * which either writes a description of a bought improvement or lets BuyLogic fill the panel and
 * bind the buy button to that spot. Pressing the button runs Purchase, which checks the coins,
 * charges them, marks the catalogue entry, updates the spot and the player's stats, hides the
 * panel and saves. The explanation is driven by two timed routines started in Start, and closing
 * it records that it has been seen.
 */
#include "progression/home/ImprovementController.h"

#include <string>

#include <nlohmann/json.hpp>

#include "data/GameData.h"
#include "data/MoneyData.h"
#include "data/SaveData.h"
#include "engine/core/GameObject.h"
#include "engine/core/StateDump.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameState.h"
#include "game/Player.h"
#include "progression/home/ImprovementObject.h"
#include "progression/upgrades/PlayerUpgrades.h"
#include "shared/GUITextFadeOut.h"

namespace Quorvane::Data::Home {
namespace {

std::string L(const std::string& key) { return engine::Localization::Shared().Get(key); }

void SaveNow() {
  if (auto* hub = GameData::Instance(); hub && hub->saveData) hub->saveData->Save();
}

// The stat formula of the player, wherever the player is.
Menu::Upgrades::PlayerUpgrades* PlayerStats() {
  // The current game state's player is tried first; the search through the scene is only the
  // fallback when that gives no stats.
  if (auto* state = Game::GameState::instance.Get(); state && state->player)
    if (auto* stats = state->player->GetComponent<Menu::Upgrades::PlayerUpgrades>()) return stats;
  return engine::GameObject::FindObjectOfType<Menu::Upgrades::PlayerUpgrades>();
}

}  // namespace

const char* ImprovementTypeKey(HomeData::ImprovementType type) {
  switch (type) {
    case HomeData::ImprovementType::Speed:
      return "Speed";
    case HomeData::ImprovementType::Attack:
      return "Attack";
    case HomeData::ImprovementType::Swim:
      return "Swim";
    case HomeData::ImprovementType::Energy:
      return "Energy";
    case HomeData::ImprovementType::Life:
      return "Life";
  }
  return "";
}

void ImprovementController::OnEnable() {
  // The callback captures this, so OnDisable has to unregister it before the component goes away.
  engine::StateDump::Register("home", [this] {
    const bool offer = buyButton && buyButton->gameObject()->activeSelf();
    return nlohmann::json{
        {"offer", offer ? improvementNameText->text() : ""},
        {"message",
         message && message->objectToFade && message->objectToFade->activeSelf() ? message->textUI->text() : ""},
        {"explanation", homeTutorMessage && homeTutorMessage->activeSelf()}};
  });
}

void ImprovementController::OnDisable() { engine::StateDump::Unregister("home"); }

void ImprovementController::Start() {
  if (buyButton) buyButton->gameObject()->SetActive(false);
  auto* hub = GameData::Instance();
  // Once the explanation has been closed, or when there is no home data to record that in, neither
  // routine starts.
  if (!hub || !hub->homeData || hub->homeData->homeTutorialFinished) return;
  blockTutor = true;
  // Both waits start together: the explanation appears after 1 second and its close button is
  // accepted after 1.5, so a press in the first half second is ignored.
  StartCoroutine(ShowTutorLater());
  StartCoroutine(AcceptTutorCloseLater());
}

engine::Routine ImprovementController::ShowTutorLater() {
  co_await engine::WaitSeconds(1.f);
  if (homeTutorMessage) homeTutorMessage->SetActive(true);
  if (homeTutorText) homeTutorText->SetText(L("tutHomeTutor"));
  if (closeTutorButton) {
    // Clearing first leaves exactly one close handler on the button.
    closeTutorButton->onClick.RemoveAllListeners();
    closeTutorButton->onClick.AddListener([this] { CloseTutor(); });
  }
}

engine::Routine ImprovementController::AcceptTutorCloseLater() {
  co_await engine::WaitSeconds(1.5f);
  blockTutor = false;
}

void ImprovementController::CloseTutor() {
  if (blockTutor) return;
  if (auto* hub = GameData::Instance(); hub && hub->homeData) hub->homeData->homeTutorialFinished = true;
  if (homeTutorMessage) homeTutorMessage->SetActive(false);
  SaveNow();
}

void ImprovementController::ShowImprovement(HomeData::Improvement* improvement, ImprovementObject* improvementObj) {
  // A spot whose name the catalogue lacks has nothing to offer.
  if (!improvement) return;
  if (!improvement->bought) {
    BuyLogic(improvement, improvementObj);
    return;
  }
  // For an Attack improvement worth 2 the text reads as the localized name followed by the
  // localized kind in this form: Name (Attack +2).
  if (message)
    message->Write(L(improvement->name) + " (" + L(ImprovementTypeKey(improvement->type)) + " +" +
                   std::to_string(improvement->improveValue) + ")");
}

void ImprovementController::BuyLogic(HomeData::Improvement* improvement, ImprovementObject* improvementObj) {
  if (!improvement) return;
  if (buyButton) buyButton->gameObject()->SetActive(true);
  if (improvementNameText) improvementNameText->SetText(L("Buy") + " " + L(improvement->name));
  if (improvementStatsText)
    improvementStatsText->SetText(L(ImprovementTypeKey(improvement->type)) + " +" +
                                  std::to_string(improvement->improveValue));
  if (improvementPriceText) improvementPriceText->SetText(std::to_string(improvement->price));
  if (!buyButton) return;
  // One button serves every spot, so the previous spot's handler must go; otherwise a single press
  // would also try to buy the improvement offered before.
  buyButton->onClick.RemoveAllListeners();
  // The handler keeps both raw pointers until the next offer replaces it, so the catalogue entry
  // and the spot must outlive it.
  buyButton->onClick.AddListener([this, improvement, improvementObj] { Purchase(*improvement, improvementObj); });
}

void ImprovementController::HideImprovement(HomeData::Improvement*) {
  // Only the panel is hidden; the bound handler stays until BuyLogic clears it.
  if (buyButton) buyButton->gameObject()->SetActive(false);
}

void ImprovementController::Purchase(HomeData::Improvement& improvement, ImprovementObject* improvementObj) {
  auto* hub = GameData::Instance();
  MoneyData* wallet = hub ? hub->moneyData : nullptr;
  // A second press before the panel hides must not buy the same improvement twice.
  if (!wallet || improvement.bought) return;
  // Exactly enough coins will do: a price of 50 with 50 coins leaves 0. When short, the panel
  // stays open and nothing is changed.
  if (wallet->Money() < improvement.price) {
    if (message) message->Write(L("NoMoneyToBuyImprovement") + " " + L(improvement.name));
    return;
  }
  wallet->SetMoney(wallet->Money() - improvement.price);
  improvement.bought = true;
  if (improvementObj) improvementObj->Bought();
  if (auto* stats = PlayerStats()) stats->CalculatePlayerStats();
  if (buyButton) buyButton->gameObject()->SetActive(false);
  if (auto* state = Game::GameState::instance.Get()) state->ImprovementBought();
  // Saving comes last, after the coins and the bought flag have both changed, so that neither is
  // saved without the other.
  SaveNow();
}

}  // namespace Quorvane::Data::Home
