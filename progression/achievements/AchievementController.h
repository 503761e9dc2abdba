#pragma once
#include <string>
#include <vector>

#include "data/AchievementData.h"
#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine
namespace Quorvane::Data {
class SaveData;
}
namespace Quorvane::Game {
class GameTimeController;
class GUITextFadeOut;
}  // namespace Quorvane::Game

namespace Quorvane::Data::Achievement {

// The achievement screen: announces a newly reached achievement (message, marker, pulsing open button)
// and lists every achievement with its progress or its claim button. Open, it stops game time.
class AchievementController : public engine::Component {
 public:
  // Set in the scene.
  Game::GUITextFadeOut* message = nullptr;
  engine::RectTransform* rectAchievement = nullptr;
  std::string achievementElementTemplate;  // template of one row (an AchievementInfo)
  engine::GameObject* achievementPanel = nullptr;
  engine::Transform* container = nullptr;
  engine::Button* openButton = nullptr;
  engine::Button* closeButton = nullptr;
  Game::GameTimeController* time = nullptr;
  engine::GameObject* newAchievementAlarm = nullptr;

  static inline Data::SaveData* saveData = nullptr;
  AchievementData* data = nullptr;
  std::vector<engine::GameObject*> achievementElements;

  // Rebuilds the rows; nothing while the panel is closed.
  void FillContainerWithData();
  void Refresh() { FillContainerWithData(); }
  // The announcement of a reached achievement.
  void OpenButtonTwining(Achievement* achievement);

  void Open();
  void Close();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Subscribe();
  void Unsubscribe();
  bool started_ = false;
  bool subscribed_ = false;
};

}  // namespace Quorvane::Data::Achievement
