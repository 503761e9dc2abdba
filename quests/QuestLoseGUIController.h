#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace Quorvane::Game {
class GameTimeController;
}

namespace Quorvane::Data::Levels {

// The window that says why a quest was lost; the world waits until the player continues.
class QuestLoseGUIController : public engine::Component {
 public:
  Game::GameTimeController* gameTime = nullptr;
  engine::GameObject* loseGUIwindow = nullptr;
  engine::Text* loseText = nullptr;
  engine::Button* continueButton = nullptr;

  void Show(const std::string& v);

 protected:
  void Awake() override;
};

}  // namespace Quorvane::Data::Levels
