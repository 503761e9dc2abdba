#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Camera;
class GameObject;
class RawImage;
class Text;
class Texture;
}  // namespace engine

namespace Quorvane::Game {
class GameStateFinish;
class GameTimeController;
}  // namespace Quorvane::Game

namespace Quorvane::Data::Levels {

class Level;
class QuestController;
class QuestLoseGUIController;

// The quest's windows: the offer with the giver's portrait, the mission line, and the hand-off to the win
// screen and the lose window.
class QuestGUIController : public engine::Component {
 public:
  engine::Text* missionText = nullptr;
  Game::GameTimeController* timeController = nullptr;
  engine::GameObject* questProposalWindow = nullptr;
  engine::Text* questText = nullptr;
  engine::Button* acceptButton = nullptr;
  engine::Button* cancelButton = nullptr;
  engine::RawImage* giverAvatar = nullptr;
  QuestLoseGUIController* loseGUIController = nullptr;
  Game::GameStateFinish* winMenu = nullptr;

  static constexpr int kAvatarSize = 256;

  void ProposeToCompleteQuest(QuestController* questController, Level* quest, engine::Camera* avatarCamera);
  void StartQuest(QuestController* questController, Level* quest);
  void RefreshQuestInfo(Level* currentQuest);
  void Win(QuestController* questController, Level* quest);
  void Lose(QuestController* questController, Level* quest);
  void LoseMessage(QuestController* questController, Level* quest);
  // Renders the camera once into a fresh 256 x 256 picture.
  std::shared_ptr<engine::Texture> SetupAvatar(engine::Camera* camera);

  const engine::Texture* Avatar() const { return avatar_.get(); }

 protected:
  void Awake() override;

 private:
  void ShowMissionText(bool show);
  std::shared_ptr<engine::Texture> avatar_;  // the raw image only points at it
};

}  // namespace Quorvane::Data::Levels
