#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
namespace Quorvane::Data {
class MoneyData;
class SaveData;
}  // namespace Quorvane::Data

namespace Quorvane::Menu::Customization {

class CustomizationData;
class CustomizationItem;

// Shows an item in the wardrobe: its name, and the worn mark when the player wears it.
void ShowWardrobeItem(engine::Text* nameText, engine::GameObject* wornMark, const CustomizationItem& item, bool worn);

// Wraps a wanted index into a list of `length`: past the end is 0, before the start is the last.
int WrapIndex(int n, int length);

// A carousel of wearable items (hats or signs) in the wardrobe: the arrows preview entries on the model,
// owned entries become worn, others can be bought.
class CustomizationDressController : public engine::Component {
 public:
  engine::Button* rightButtonChangeDress = nullptr;
  engine::Button* leftButtonChangeDress = nullptr;
  engine::Button* buyDressButton = nullptr;
  engine::Text* dressPriceText = nullptr;
  engine::Text* itemNameText = nullptr;    // the shown item's name
  engine::GameObject* wornMark = nullptr;  // shown when the shown item is the one worn
  CustomizationData* data = nullptr;
  Data::MoneyData* moneyData = nullptr;
  Data::SaveData* saveData = nullptr;
  engine::Event<> Bought;
  int currentIndexDress = 0;
  engine::GameObject* instantiatedDress = nullptr;
  bool updateDress = false;

  virtual bool IsBought(int dressNumber) const = 0;
  virtual void InstantiateDress(int dressNumber) = 0;
  virtual void SetInitialDress() = 0;
  virtual void BuyDress() = 0;
  virtual bool CheckIfPlayerHasMoneyForBuying() const = 0;
  virtual int GetDressPrice() const = 0;
  virtual void SetDressAsCurrent(int dressNumber, bool dressBought) = 0;
  virtual int GetDressArrayLength() const = 0;
  virtual const CustomizationItem& ItemAt(int dressNumber) const = 0;

  int ChangeDress(int dressNumber);
  void RedrawItems();
  void Refresh(bool v);
  void SetChangeDressButtons();
  int CurrentDressIndex() const { return WrapIndex(currentIndexDress, GetDressArrayLength()); }

 protected:
  // The creation step; subclasses extend it.
  virtual void Create();
  void Awake() override;
  void Start() override { Create(); }
  void OnDestroy() override;
  void SaveGame() const;
  bool Affordable(int price) const;

 private:
  bool created_ = false;
  const void* subscribedWallet_ = nullptr;
};

}  // namespace Quorvane::Menu::Customization
