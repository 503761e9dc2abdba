#pragma once
#include "data/SkillData.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class Button;
class Camera;
class GameObject;
class InputField;
}  // namespace engine
namespace Quorvane::Game {
class GameTimeController;
class GUITextFadeOut;
class ITutorialStarter;
}  // namespace Quorvane::Game

namespace Quorvane::Menu::Customization {

class CustomizationData;

// The first-launch window: the player names the animal and picks its sex over the stopped world; a valid
// confirmation saves and starts the tutorial.
class CustomizationSexAndName : public engine::Component {
 public:
  static constexpr int kNameLimit = 25;
  static constexpr float kCaretBlinkRate = 0.5f;
  static constexpr float kDimmedAlpha = 0.5f;

  engine::Camera* cameraAvatar = nullptr;
  Game::ITutorialStarter* tutorial = nullptr;
  Game::GameTimeController* time = nullptr;
  engine::GameObject* customizationMenu = nullptr;
  engine::InputField* input = nullptr;
  engine::Button* male = nullptr;
  engine::Button* female = nullptr;
  engine::Button* startGame = nullptr;
  Game::GUITextFadeOut* textMessage = nullptr;
  engine::Animator* playerAnimator = nullptr;
  CustomizationData* dataCustomization = nullptr;
  Skills::SkillData* skillData = nullptr;
  Skills::SkillData::CharacterSkills* playerInfo = nullptr;
  bool sexChosen = false;

  engine::Routine StartMenu();
  bool ValidateSex() const { return sexChosen; }
  bool ValidateShortName();
  // Whether the window has been opened in this scene (for the state dump).
  bool Shown() const { return shown_; }

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  void ChooseSex(Skills::SkillData::Gender gender);
  void Confirm();
  Skills::SkillData::CharacterSkills* Player();
  bool shown_ = false;
};

}  // namespace Quorvane::Menu::Customization
