#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Animator;
class Button;
class Camera;
class GameObject;
class Material;
class RectTransform;
class Text;
}  // namespace engine
namespace Quorvane::Data {
class MoneyData;
class SaveData;
}  // namespace Quorvane::Data
namespace Quorvane::Game {
class GameTimeController;
}

namespace Quorvane::Menu::Customization {

class CustomizationData;
class CustomizationDressController;
class PlayerCustomization;

// The wardrobe window with its coat carousel; it opens and closes the hat and sign carousels with it.
// Game time stops while it is open; closing puts the worn items back on the model and saves.
class CustomizationSkinController : public engine::Component {
 public:
  engine::RectTransform* customizationRect = nullptr;
  engine::Camera* imageCamera = nullptr;
  engine::Animator* customizationCharAnimator = nullptr;
  engine::Transform* playerModelTransform = nullptr;
  engine::Button* customizationButton = nullptr;
  engine::GameObject* customizationMenu = nullptr;
  engine::Button* customizationElement = nullptr;
  engine::Button* rightButtonChangeSkin = nullptr;
  engine::Button* leftButtonChangeSkin = nullptr;
  engine::Button* buySkinButton = nullptr;
  engine::Text* priceText = nullptr;
  engine::Text* itemNameText = nullptr;    // the shown coat's name
  engine::GameObject* wornMark = nullptr;  // shown when the shown coat is the one worn
  Game::GameTimeController* gameTime = nullptr;
  CustomizationDressController* magicDress = nullptr;
  CustomizationDressController* hatDress = nullptr;
  PlayerCustomization* playerCustomization = nullptr;
  CustomizationData* data = nullptr;
  Data::MoneyData* moneyData = nullptr;
  Data::SaveData* saveData = nullptr;
  engine::Material* playerSkinMaterial = nullptr;
  int currentIndexSkin = 0;
  engine::Event<> Bought;

  void EnableMenu(bool v);
  int ChangeSkin(int skinNum);
  void BuySkin();
  bool CheckIfPlayerHasMoneyForBuying() const;
  void RedrawItems() { ChangeSkin(currentIndexSkin); }
  void SaveOnExit() const;
  void SetInitialSkin();
  engine::Material* FindPlayerModelMaterial() const;
  int CurrentDressIndex() const;
  void StopModelRotation() {}

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Close();
  const void* subscribedWallet_ = nullptr;
};

}  // namespace Quorvane::Menu::Customization
