/*
 * Keeps the overlay in step with the player's data and runs the quest countdowns. Changes arrive
 * as events from the wallet, the player and the experience record, and each handler reads the
 * current value afresh and redraws its own part. Health also leads back out, since a value at or
 * below 0 raises the hub's Dead. Each countdown is a coroutine paired with one hold on
 * interruptions, which is given back when it runs out or is stopped.
 */
#include "game/HUDController.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "data/CharacterSkills.h"
#include "data/GameData.h"
#include "data/MoneyData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Interruptions.h"
#include "engine/core/StateDump.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameState.h"
#include "game/GameTime.h"
#include "game/Player.h"

namespace Quorvane::Game {
namespace {

constexpr engine::Color kFlashColor{0, 1, 0, 1};
constexpr float kFlashSeconds = 0.3f;

Data::MoneyData* Wallet() {
  auto* data = Data::GameData::Instance();
  return data ? data->moneyData : nullptr;
}

}  // namespace

Skills::SkillData::CharacterSkills* HUDController::PlayerSkills() { return CachedPlayerRecord(playerSkill); }

void HUDController::OnEnable() {
  Subscribe();
  engine::StateDump::Register("hud", [this] {
    nlohmann::json j;
    j["coins"] = coinsText ? coinsText->text() : "";
    j["food"] = foodText ? foodText->text() : "";
    j["health"] = healthImage ? healthImage->fillAmount() : 0.f;
    j["energy"] = energyImage ? energyImage->fillAmount() : 0.f;
    j["xp"] = xpBottomImageRectTransform ? xpBottomImageRectTransform->anchorMax().x : 0.f;
    j["level"] = levelText ? levelText->text() : "";
    j["timerShown"] = levelTimerText && levelTimerText->gameObject()->activeSelf();
    j["timer"] = levelTimerText ? levelTimerText->text() : "";
    // The food buttons show while the player stands by something to eat.
    engine::Transform* eat = transform()->Find("EatFoodButton");
    j["foodButtons"] = eat && eat->gameObject()->activeSelf();
    return j;
  });
}

// Draws the starting values by hand, because the events only tell of later changes.
void HUDController::Start() {
  ChangeCoinsText();
  ChangeFoodText();
  ChangeHealthBar();
  if (levelTimerText) levelTimerText->gameObject()->SetActive(false);
  if (auto* record = PlayerSkills()) {
    record->XpChanged.Add(this, &HUDController::ChangeXpBar);
    // The record subscribed to is kept apart from the cached one, which PlayerSkills may replace
    // after a load; OnDisable has to unsubscribe from this one.
    xpSubscribed_ = record;
  }
  ChangeXpBar();
}

void HUDController::OnDisable() {
  Unsubscribe();
  // The record may have been freed by a load, so it is touched only if it is still in the game's
  // list.
  if (IsLiveRecord(xpSubscribed_)) xpSubscribed_->XpChanged.Remove(this, &HUDController::ChangeXpBar);
  xpSubscribed_ = nullptr;
  // A stopped countdown never reaches its own Release, so the ids are dropped and the holds given
  // back here in one go.
  StopAllCoroutines();
  countDowns_.clear();
  engine::Interruptions::ReleaseAll(this);
  engine::StateDump::Unregister("hud");
}

void HUDController::Subscribe() {
  if (auto* wallet = Wallet()) {
    wallet->MoneyChanged.Add(this, &HUDController::ChangeCoinsText);
    wallet->FoodChanged.Add(this, &HUDController::ChangeFoodText);
  }
  if (player) {
    player->HealthChanged.Add(this, &HUDController::ChangeHealthBar);
    player->EnergyChanged.Add(this, &HUDController::ChangeEnergyBar);
    playerSubscribed_ = player;
  }
}

void HUDController::Unsubscribe() {
  if (auto* wallet = Wallet()) {
    wallet->MoneyChanged.Remove(this, &HUDController::ChangeCoinsText);
    wallet->FoodChanged.Remove(this, &HUDController::ChangeFoodText);
  }
  // Goes through the handle rather than `player`, which could point to a player already destroyed
  // with the scene.
  if (auto* listened = playerSubscribed_.Get()) {
    listened->HealthChanged.Remove(this, &HUDController::ChangeHealthBar);
    listened->EnergyChanged.Remove(this, &HUDController::ChangeEnergyBar);
  }
  playerSubscribed_.Reset();
}

void HUDController::Flash(engine::Text* label) {
  // Back to the colour the label had when this change arrived, even if an earlier flash is still running.
  const engine::Color original = label->color();
  // The label can be destroyed during the first tween; the handle lets the completion callback
  // notice that. The whole flash takes 0.6 seconds, 0.3 to green and 0.3 back.
  engine::Ref<engine::Text> handle(label);
  engine::Tweens::Color(label, kFlashColor, kFlashSeconds).OnComplete([handle, original] {
    if (handle) engine::Tweens::Color(handle.Get(), original, kFlashSeconds);
  });
}

void HUDController::ChangeCoinsText() {
  auto* wallet = Wallet();
  if (!coinsText || !wallet) return;
  coinsText->SetText(std::to_string(wallet->Money()));
  if (isActiveAndEnabled()) Flash(coinsText);
}

void HUDController::ChangeFoodText() {
  auto* wallet = Wallet();
  if (!foodText || !wallet) return;
  foodText->SetText(std::to_string(wallet->Food()));
  if (isActiveAndEnabled()) Flash(foodText);
}

void HUDController::ChangeHealthBar() {
  if (!player) return;
  // Raised on every such change, not just the first, so listeners of Dead must cope with repeats.
  if (player->Health() <= 0)
    if (auto* hub = GameState::instance.Get()) hub->Dead.Invoke();
  // Not clamped: the fill takes 0..1 and shows anything outside as empty or full.
  if (healthImage) healthImage->SetFillAmount(player->Health() / player->MaxHealth());
}

void HUDController::ChangeEnergyBar() {
  if (player && energyImage) energyImage->SetFillAmount(player->Energy() / player->MaxEnergy());
}

void HUDController::ChangeXpBar() {
  auto* record = PlayerSkills();
  if (record && levelText) levelText->SetText(std::to_string(record->Level()));
  if (!record || !xpBottomImageRectTransform) return;
  const int need = record->NeedXpForLevelUp();
  // A record that needs nothing more shows a full bar rather than dividing by zero.
  const float progress = need > 0 ? static_cast<float>(record->CurrentXp()) / static_cast<float>(need) : 1.f;
  // The bar's length is its right anchor: 30 of 120 experience points put it at 0.25 of the
  // parent's width.
  xpBottomImageRectTransform->SetAnchorMax({progress, 1});
}

engine::Routine HUDController::CountDown(float time) {
  // The frame's wait lets StartCountDown store the id and take its hold first. Even a time of 0
  // then releases a hold that was really taken.
  co_await engine::NextFrame();
  if (levelTimerText) {
    levelTimerText->gameObject()->SetActive(true);
    levelTimerText->SetText(GameTime(time).ToString());
  }
  // Time goes in whole steps, so a fraction costs a full second: 2.5 shows 0:02, 0:01, 0:00 and
  // 0:00 again, and ends after 3 seconds.
  while (time > 0) {
    co_await engine::WaitSeconds(1);
    time -= 1;
    if (levelTimerText) levelTimerText->SetText(GameTime(time).ToString());
  }
  // Gives back this countdown's single hold, leaving those of other running countdowns. It comes
  // before TimeIsUp, whose listeners may stop all countdowns.
  engine::Interruptions::Release(this);
  if (auto* hub = GameState::instance.Get()) hub->TimeIsUp();
}

void HUDController::StartCountDown(float time) {
  // A running countdown is not broken into by notices from outside the play.
  if (engine::RoutineId id = StartCoroutine(CountDown(time))) {
    // Reached only when the coroutine really started; otherwise a hold would be taken that no
    // countdown gives back.
    countDowns_.push_back(id);
    engine::Interruptions::Hold(this);
  }
}

void HUDController::StopCountDowns() {
  for (engine::RoutineId id : countDowns_) StopCoroutine(id);
  countDowns_.clear();
  engine::Interruptions::ReleaseAll(this);
  if (levelTimerText) levelTimerText->gameObject()->SetActive(false);
}

// Ids of countdowns that ran out stay in the list until it is cleared, so its size would count too
// many; each id is checked with the engine.
int HUDController::RunningCountDowns() const {
  auto& routines = engine::Engine::Get().Routines();
  return static_cast<int>(std::count_if(countDowns_.begin(), countDowns_.end(),
                                        [&](engine::RoutineId id) { return routines.IsRunning(id); }));
}

}  // namespace Quorvane::Game
