/*
 * Counts a run's results in two ways: event handlers on the current hub and the wallet add to the
 * totals as things happen, while levels and upgrades are compared on each Observe. Nothing is
 * counted until the game data exists, and the first readings serve as baselines.
 */
#include "game/autoplay/AutoplayTally.h"

#include "data/CharacterSkills.h"
#include "data/GameDataSpawner.h"
#include "game/GameState.h"

namespace Quorvane::Autoplay {

// The handlers capture this, so they must be removed before the tally goes.
AutoplayTally::~AutoplayTally() {
  LeaveHub();
  if (walletFollowed_) Data::RunAssets().moneyData.MoneyChanged.Remove(moneyToken_);
}

void AutoplayTally::Observe() {
  // The save is read when the data hub wakes; what it restores was not earned in this run.
  if (!Data::GameData::Instance()) return;
  FollowWallet();
  Game::GameState* hub = Game::GameState::instance.Get();
  // Acts only on a change, including to no hub, so handlers are never added twice to the same one.
  if (hub != hub_.Get()) FollowHub(hub);
  ReadLevel();
  ReadUpgrades();
}

void AutoplayTally::FollowHub(Game::GameState* hub) {
  LeaveHub();
  hub_ = hub;
  if (!hub) return;
  killToken_ = hub->BotKill.Add([this](const std::string&) { ++kills; });
  coinToken_ = hub->CoinPicked.Add([this] { ++coinsPicked; });
  deadToken_ = hub->Dead.Add([this] { ++deaths; });
  winToken_ = hub->Win.Add([this] { ++questsFinished; });
}

void AutoplayTally::LeaveHub() {
  // A hub that is gone took its subscriber lists with it.
  if (Game::GameState* old = hub_.Get()) {
    old->BotKill.Remove(killToken_);
    old->CoinPicked.Remove(coinToken_);
    old->Dead.Remove(deadToken_);
    old->Win.Remove(winToken_);
  }
  hub_.Reset();
}

void AutoplayTally::FollowWallet() {
  if (walletFollowed_) return;
  Data::MoneyData& wallet = Data::RunAssets().moneyData;
  lastMoney_ = wallet.Money();
  moneyToken_ = wallet.MoneyChanged.Add([this, &wallet] {
    const std::int32_t now = wallet.Money();
    // Spending only moves the baseline: 100 to 130 adds 30, a drop to 90 adds nothing, and 95 then
    // adds 5.
    if (now > lastMoney_) coinsEarned += now - lastMoney_;
    lastMoney_ = now;
  });
  walletFollowed_ = true;
}

void AutoplayTally::ReadLevel() {
  auto& characters = Data::RunAssets().skillData.characters;
  if (!characters || characters->empty()) return;
  const auto& player = (*characters)[0];
  if (!player) return;
  lastLevel_ = player->Level();
  if (startLevel_ < 0) startLevel_ = lastLevel_;
}

void AutoplayTally::ReadUpgrades() {
  int levels = 0;
  for (const auto& upgrade : Data::RunAssets().upgradeData.elements) levels += upgrade.CurrentUpgradeLevel();
  // A negative last value marks the first reading, which only sets the baseline; a later total
  // going from 3 to 5 adds 2.
  if (lastUpgradeLevels_ >= 0 && levels > lastUpgradeLevels_) upgradesBought += levels - lastUpgradeLevels_;
  lastUpgradeLevels_ = levels;
}

}  // namespace Quorvane::Autoplay
