#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace Quorvane::Game {

// A modal message window with a long text and a short caption; showing it stops game time, closing it
// restarts it one frame after the click.
class GameMessage : public engine::Component {
 public:
  // Set in the scene.
  engine::GameObject* messageObject = nullptr;
  engine::Text* messageText = nullptr;
  engine::Text* shortDescriptionText = nullptr;
  engine::Button* closeButton = nullptr;
  engine::Button* closeButton2 = nullptr;

  // Both arguments are localization keys; an empty caption key shows an empty caption.
  void ShowWithPause(const std::string& v, const std::string& shortDescripton = "");
  void SetupButtons();
  void CloseButtonLogic();
  void ChangeShortMessagePosition(float height);
  // Runs the close button's click actions as a press would.
  void InvokeCloseButton();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Close();
};

}  // namespace Quorvane::Game
