/*
 * Shows the wallet's coin count in a label by subscribing to its change event in Start and
 * unsubscribing in OnDestroy.
 */
#include "data/MoneyTextRefresh.h"

#include <string>

#include "data/GameData.h"
#include "data/MoneyData.h"
#include "engine/ui/Text.h"

namespace Quorvane::Data {

void MoneyTextRefresh::Start() {
  wallet_ = GameData::Instance()->moneyData;
  ChangeMoneyText();
  wallet_->MoneyChanged.Add(this, &MoneyTextRefresh::ChangeMoneyText);
}

void MoneyTextRefresh::OnDestroy() {
  // Null when Start never ran, and then nothing was subscribed.
  if (wallet_ != nullptr) wallet_->MoneyChanged.Remove(this, &MoneyTextRefresh::ChangeMoneyText);
}

void MoneyTextRefresh::ChangeMoneyText() { moneyText->SetText(std::to_string(wallet_->Money())); }

}  // namespace Quorvane::Data
