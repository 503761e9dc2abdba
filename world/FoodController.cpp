/*
 * Turns food within reach into wallet food, or into health and experience. FoodFound and FoodLost
 * edit one shared list, whose front is the next food to go, and SetButtons shows both buttons or
 * neither depending on whether that list is empty. Each button handler takes one entry through
 * ConsumeFirst, pays out, then calls SetButtons, since ConsumeFirst does not refresh the buttons
 * itself.
 */
#include "world/FoodController.h"

#include <algorithm>

#include "data/CharacterSkills.h"
#include "data/GameData.h"
#include "data/MoneyData.h"
#include "data/SkillData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "game/Player.h"
#include "progression/upgrades/PlayerUpgrades.h"
#include "shared/SoundController.h"
#include "world/IEatable.h"

namespace Quorvane::Game {

void FoodController::Start() {
  eatables.clear();
  if (auto* data = Data::GameData::Instance()) moneyData = data->moneyData;
  if (pickUpFoodBtn) pickUpFoodBtn->onClick.AddListener(this, &FoodController::PickUpFood);
  if (eatFoodBtn) eatFoodBtn->onClick.AddListener(this, &FoodController::EatFood);
  // Remembers which buttons were bound, so OnDestroy unbinds these even if the public pointers are
  // changed later.
  boundPickUp_ = pickUpFoodBtn;
  boundEat_ = eatFoodBtn;
  SetButtons();
}

void FoodController::OnDestroy() {
  if (auto* button = boundPickUp_.Get()) button->onClick.RemoveListener(this, &FoodController::PickUpFood);
  if (auto* button = boundEat_.Get()) button->onClick.RemoveListener(this, &FoodController::EatFood);
}

bool FoodController::IsListed(const IEatable* food) const {
  return std::find(eatables.begin(), eatables.end(), food) != eatables.end();
}

void FoodController::FoodFound(IEatable* eatableBot) {
  if (!eatableBot || IsListed(eatableBot)) return;
  eatables.push_back(eatableBot);
  SetButtons();
}

void FoodController::FoodLost(IEatable* eatableBot) {
  auto it = std::find(eatables.begin(), eatables.end(), eatableBot);
  if (it == eatables.end()) return;
  eatables.erase(it);
  SetButtons();
}

void FoodController::ForgetGone() {
  std::erase_if(eatables, [](const engine::Ref<IEatable>& food) { return !food; });
}

void FoodController::SetButtons() {
  // Food destroyed without a FoodLost call would otherwise keep the list non-empty and the buttons
  // on screen.
  ForgetGone();
  bool show = !eatables.empty();
  for (engine::Button* button : {pickUpFoodBtn, eatFoodBtn})
    if (button && button->gameObject()->activeSelf() != show) button->gameObject()->SetActive(show);
}

IEatable* FoodController::ConsumeFirst() {
  ForgetGone();
  if (eatables.empty()) return nullptr;
  IEatable* food = eatables.front().Get();
  // A carcass withdraws itself while it is given back, so look it up again before removing.
  food->Eaten();
  if (auto it = std::find(eatables.begin(), eatables.end(), food); it != eatables.end()) eatables.erase(it);
  // Both callers only test this for null. Eaten may have removed the object, so the pointer must
  // not be used to reach it.
  return food;
}

int FoodController::FoodAmount(float chance, float r1, float r2) {
  // A chance of 1.5 with draws 0.7 and 0.3 gives 3, since 1.5 is above both 0.7 and 1.3; with a
  // second draw of 0.6 it gives 2. A chance of 0 gives 1.
  return 1 + (chance > r1 ? 1 : 0) + (chance > r2 + 1 ? 1 : 0);
}

void FoodController::PickUpFood() {
  if (!ConsumeFirst()) return;
  float chance = playerUpgrades ? playerUpgrades->currentHunterChanceToGetMoreFood : 0.f;
  float r1 = engine::Random::value();
  float r2 = engine::Random::value();
  if (moneyData) moneyData->SetFood(moneyData->Food() + FoodAmount(chance, r1, r2));
  SetButtons();
}

void FoodController::EatFood() {
  if (!ConsumeFirst()) return;
  if (player) player->SetHealth(player->Health() + kEatHealth);
  if (auto* data = Data::GameData::Instance(); data && data->skillData)
    if (auto* record = data->skillData->GetPlayerStats()) record->AddXp(kEatXp);
  SetButtons();
  float volume = engine::Random::Range(0.5f, 0.7f);
  float pitch = engine::Random::Range(0.8f, 1.2f);
  if (auto* sound = Sound::SoundController::Instance()) sound->Play("eat", volume, pitch);
}

}  // namespace Quorvane::Game
