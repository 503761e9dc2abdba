#pragma once
#include <cstdint>

#include "data/UpgradeData.h"
#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Quorvane::Data::Levels {
class Level;
}  // namespace Quorvane::Data::Levels

namespace Quorvane::Game {

class GameTimeController;
class IQuestFinisher;

// The win screen of a quest: stops game time, pays the coins (with the economy upgrade's bonus) and the
// experience, saves, and lets the player leave once its stars have grown in (real time, so it plays while
// the world is frozen).
class GameStateFinish : public engine::Component {
 public:
  // Set in the scene.
  engine::GameObject* winMenu = nullptr;
  GameTimeController* time = nullptr;
  engine::Text* moneyText = nullptr;
  engine::Text* xpText = nullptr;
  engine::Button* resumeButton = nullptr;
  engine::RectTransform* resumeButtonRectTr = nullptr;
  engine::Image* star1 = nullptr;
  engine::Image* star2 = nullptr;
  engine::Image* star3 = nullptr;

  int currentReward = 0;
  int currentXpReward = 0;
  Menu::Upgrades::UpgradeData::UpgradeInfo* upgradEconomy = nullptr;

  static constexpr const char* kEconomyUpgradeName = "economyUpgrName";

  // Called by the quest flow on the hub's Win. Each call pays and saves again; leaving the screen ends the
  // quest through questController.
  void Win(IQuestFinisher* questController, Data::Levels::Level* currentQuest);

  // The coins a level pays: reward + floor(0.05 x (economy level x reward)), the product in integers.
  static int32_t RewardWithEconomy(int32_t reward, int32_t economyLevel);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { StopAllCoroutines(); }

 private:
  void StartWinAnimation();
};

}  // namespace Quorvane::Game
