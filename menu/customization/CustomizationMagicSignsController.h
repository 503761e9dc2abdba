/*
 * Declares the sign version of the dress carousel, which swaps the material on a single object of
 * the model and keeps its choice in the customization data.
 */
#pragma once
#include "menu/customization/CustomizationDressController.h"

namespace engine {
class SkinnedMeshRenderer;
}

namespace Quorvane::Menu::Customization {

// The magic-sign carousel: the worn sign shows on the model's sign object.
class CustomizationMagicSignsController : public CustomizationDressController {
 public:
  // The object switched on and off; taken from `magicRenderer` in Create when left null.
  engine::Transform* magicTransform = nullptr;
  // Receives the sign's material; Create looks it up through PlayerCustomization when left null.
  engine::SkinnedMeshRenderer* magicRenderer = nullptr;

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
