#pragma once
#include "menu/customization/CustomizationDressController.h"

namespace Quorvane::Menu::Customization {

// The hat carousel: the worn hat sits on the player's head.
class CustomizationHatController : public CustomizationDressController {
 public:
  engine::Transform* playerHead = nullptr;  // the head bone of the player's model when not set

  bool IsBought(int dressNumber) const override;
  void InstantiateDress(int dressNumber) override;
  void SetInitialDress() override;
  void BuyDress() override;
  bool CheckIfPlayerHasMoneyForBuying() const override;
  int GetDressPrice() const override;
  void SetDressAsCurrent(int dressNumber, bool dressBought) override;
  int GetDressArrayLength() const override;
  const CustomizationItem& ItemAt(int n) const override;

 protected:
  void Create() override;
};

}  // namespace Quorvane::Menu::Customization
