#include "data/MoneyData.h"

#include "data/ContentFile.h"

namespace Quorvane::Data {

void MoneyData::LoadContent(const ContentNode& content) {
  // Plain stores: nothing listens while content loads, and the save file replaces both at start-up.
  money = content.Int("money");
  food = content.Int("food");
}

void MoneyData::SetMoney(int32_t value) {
  money = value;
  if (MoneyChanged.HasSubscribers()) MoneyChanged.Invoke();
}

void MoneyData::SetFood(int32_t value) {
  food = value;
  if (FoodChanged.HasSubscribers()) FoodChanged.Invoke();
}

}  // namespace Quorvane::Data
