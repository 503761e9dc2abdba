#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Quorvane::Data::Achievement {

class Achievement;
class AchievementController;

// One row of the achievement screen: icon, title, description, and either the progress or a check mark,
// with the claim button while the reward waits.
class AchievementInfo : public engine::Component {
 public:
  // Set in the row's template.
  engine::Image* avatar = nullptr;
  engine::Text* achiveName = nullptr;
  engine::Text* description = nullptr;
  engine::Text* currentValuesText = nullptr;
  engine::GameObject* checkMark = nullptr;
  engine::Button* achieveButton = nullptr;
  engine::Image* buttonImage = nullptr;
  engine::Color buttonColorWhenNotAcquiredAchieve{1, 0.85f, 0.2f, 1};
  engine::GameObject* rewardGO = nullptr;
  engine::Text* rewardText = nullptr;
  AchievementController* controller = nullptr;

  void Setup(AchievementController* controller, Achievement* achieve);
  // The claimed button's pulse; the list is rebuilt when it ends.
  void Twining(engine::RectTransform* scaleObj);

 private:
  void Claim();
  Achievement* achievement_ = nullptr;
};

}  // namespace Quorvane::Data::Achievement
