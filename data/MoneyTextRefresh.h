#pragma once
#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace Quorvane::Data {

class MoneyData;

// Keeps one label equal to the coin count, from when its object starts until it is destroyed.
class MoneyTextRefresh final : public engine::Component {
 public:
  void ChangeMoneyText();

  engine::Text* moneyText = nullptr;  // set in the scene

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  MoneyData* wallet_ = nullptr;
};

}  // namespace Quorvane::Data
