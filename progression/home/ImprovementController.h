#pragma once
#include "data/HomeData.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
namespace Quorvane::Game {
class GUITextFadeOut;
}

namespace Quorvane::Data::Home {

class ImprovementObject;

// The home's offer panel: walking onto a spot offers its improvement for coins, or describes it once
// bought. Also shows the first-visit explanation until the player has closed it once.
class ImprovementController : public engine::Component {
 public:
  // Set in the scene.
  engine::Button* buyButton = nullptr;
  engine::Text* improvementNameText = nullptr;
  engine::Text* improvementStatsText = nullptr;
  engine::Text* improvementPriceText = nullptr;
  Game::GUITextFadeOut* message = nullptr;
  engine::GameObject* homeTutorMessage = nullptr;
  engine::Text* homeTutorText = nullptr;
  engine::Button* closeTutorButton = nullptr;
  // The explanation's close button is not accepted yet.
  bool blockTutor = false;

  void ShowImprovement(HomeData::Improvement* improvement, ImprovementObject* improvementObj);
  void BuyLogic(HomeData::Improvement* improvement, ImprovementObject* improvementObj);
  void HideImprovement(HomeData::Improvement* improvement);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void Purchase(HomeData::Improvement& improvement, ImprovementObject* improvementObj);
  void CloseTutor();
  engine::Routine ShowTutorLater();
  engine::Routine AcceptTutorCloseLater();
};

// The localization key of a kind's display text: the value's own name.
const char* ImprovementTypeKey(HomeData::ImprovementType type);

}  // namespace Quorvane::Data::Home
