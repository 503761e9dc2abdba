#pragma once
#include <cstdint>

#include "engine/core/Event.h"

namespace Quorvane::Data {

class ContentNode;

// The wallet: coins and food. No bounds here; spenders compare Money() with the price before they write.
// Every write notifies, even of an unchanged value, before the setter returns.
class MoneyData {
 public:
  // The most a saved counter loads as: every gain in play is small, so adding to a counter at most this
  // large cannot overflow 32 bits.
  static constexpr int32_t kMaxAmount = 1'000'000'000;

  void LoadContent(const ContentNode& content);

  int32_t Money() const { return money; }
  void SetMoney(int32_t value);
  int32_t Food() const { return food; }
  void SetFood(int32_t value);

  engine::Event<> MoneyChanged;
  engine::Event<> FoodChanged;

 private:
  int32_t money = 0;
  int32_t food = 0;
};

}  // namespace Quorvane::Data
