#include "world/CoinItem.h"

#include "data/GameData.h"
#include "data/MoneyData.h"
#include "game/GameState.h"
#include "world/ItemController.h"

namespace Quorvane::Game {

void CoinItem::Interract() {
  // The popup comes first, then the wallet, the score and the quest count, then the sound.
  ShowPopup(MONEY_STR, engine::Color{1, 0.92f, 0.016f, 1});
  if (auto* data = Data::GameData::Instance(); data && data->moneyData)
    data->moneyData->SetMoney(data->moneyData->Money() + MONEY);
  if (GameState* hub = GameState::instance.Get()) {
    hub->AddScores(kScores);
    hub->GotCoin();
  }
  PlaySound();
}

}  // namespace Quorvane::Game
