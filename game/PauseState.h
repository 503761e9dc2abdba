#pragma once
#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace Quorvane::Data::Levels {
class SceneLoader;
}

namespace Quorvane::Game {

class GameTimeController;

// The pause screen the player opens at will; it stops game time while shown.
class PauseState : public engine::Component {
 public:
  // Set in the scene.
  engine::Button* openPauseMenuButton = nullptr;
  engine::Button* menuButton = nullptr;
  engine::Button* continueButton = nullptr;
  engine::Button* continueButton2 = nullptr;
  Data::Levels::SceneLoader* sceneLoader = nullptr;
  engine::GameObject* gamePauseScreen = nullptr;
  GameTimeController* timeController = nullptr;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Open();
  void Continue();
};

}  // namespace Quorvane::Game
