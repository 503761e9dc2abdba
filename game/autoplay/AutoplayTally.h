#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Quorvane::Game {
class GameState;
}

namespace Quorvane::Autoplay {

// What happened during an autoplay run, counted from the game's own events: the hub of each game scene
// (kills, coins picked, deaths, quests won) and the wallet (coins earned from every source). Levels are
// read from the player's experience record, which outlives the scenes.
class AutoplayTally {
 public:
  AutoplayTally() = default;
  AutoplayTally(const AutoplayTally&) = delete;
  AutoplayTally& operator=(const AutoplayTally&) = delete;
  ~AutoplayTally();

  // Follows the hub of the current game scene (a restart brings a new one) and the wallet; call once per
  // frame.
  void Observe();

  int kills = 0;
  int coinsPicked = 0;
  std::int64_t coinsEarned = 0;  // every rise of the wallet's coins: pickups, rewards, prizes
  int deaths = 0;
  int questsFinished = 0;
  int upgradesBought = 0;
  int LevelsGained() const { return startLevel_ < 0 ? 0 : lastLevel_ - startLevel_; }
  int Level() const { return lastLevel_; }

 private:
  void FollowHub(Game::GameState* hub);
  void LeaveHub();
  void FollowWallet();
  void ReadLevel();
  void ReadUpgrades();

  engine::Ref<Game::GameState> hub_;
  engine::Event<std::string>::Token killToken_ = 0;
  engine::Event<>::Token coinToken_ = 0, deadToken_ = 0, winToken_ = 0;

  bool walletFollowed_ = false;
  engine::Event<>::Token moneyToken_ = 0;
  std::int32_t lastMoney_ = 0;

  int startLevel_ = -1, lastLevel_ = 0;
  int lastUpgradeLevels_ = -1;
};

}  // namespace Quorvane::Autoplay
