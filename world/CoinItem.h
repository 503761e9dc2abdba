#pragma once
#include <string>

#include "world/InterractibleItem.h"

namespace Quorvane::Game {

// A coin: pays one coin and 5 scores, and counts for coin quests.
class CoinItem : public InterractibleItem {
 public:
  static constexpr int MONEY = 1;
  static constexpr int kScores = 5;
  const std::string MONEY_STR = PlusText(MONEY);

  void Interract() override;

 private:
  static std::string PlusText(int amount) {
    std::string text = "+";
    text += std::to_string(amount);
    return text;
  }
};

}  // namespace Quorvane::Game
