#pragma once
#include <string>

#include "world/InterractibleItem.h"

namespace Quorvane::Game {

// A coin: pays one coin and 5 scores, and counts for coin quests.
class CoinItem : public InterractibleItem {
 public:
  static constexpr int MONEY = 1;
  static constexpr int kScores = 5;
  const std::string MONEY_STR = "+" + std::to_string(MONEY);

  void Interract() override;
};

}  // namespace Quorvane::Game
