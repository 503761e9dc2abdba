#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}
namespace Quorvane::Data {
class MoneyData;
}
namespace Quorvane::Menu::Upgrades {
class PlayerUpgrades;
}

namespace Quorvane::Game {

class IEatable;
class Player;

// Keeps the food within the player's reach, in the order found, and drives the two food buttons: both show
// while anything is in reach. Either button consumes the food found first: "pick up" puts 1 to 3 units in
// the wallet (the hunter upgrade's chance adds the extra ones), "eat" heals 10 and gives 2 experience.
class FoodController : public engine::Component {
 public:
  static constexpr float kEatHealth = 10;
  static constexpr int kEatXp = 2;

  // Set in the scene.
  engine::Button* pickUpFoodBtn = nullptr;
  engine::Button* eatFoodBtn = nullptr;
  Player* player = nullptr;
  // Source of currentHunterChanceToGetMoreFood; without it no extra food is found.
  Menu::Upgrades::PlayerUpgrades* playerUpgrades = nullptr;

  std::vector<engine::Ref<IEatable>> eatables;  // food and carcasses in reach; a handle: one may be gone
  Data::MoneyData* moneyData = nullptr;

  void FoodFound(IEatable* eatableBot);
  void FoodLost(IEatable* eatableBot);
  void SetButtons();

  // What the two buttons do.
  void PickUpFood();
  void EatFood();

  // 1 + (1 if c > r1) + (1 if c > r2 + 1) for the two draws, r1 first: strict comparisons.
  static int FoodAmount(float chance, float r1, float r2);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  // Drops the food that went without withdrawing.
  void ForgetGone();
  // Takes the first food in reach out of the list after consuming it; null when there is none.
  IEatable* ConsumeFirst();
  bool IsListed(const IEatable* food) const;
  // The buttons bound at start, held by handle: either side may go first when the scene is torn down.
  engine::Ref<engine::Button> boundPickUp_, boundEat_;
};

}  // namespace Quorvane::Game
