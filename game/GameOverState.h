#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace Quorvane::Data::Levels {
class SceneLoader;
}

namespace Quorvane::Game {

class GameState;
class GameTimeController;

// The game-over screen: on the hub's Dead it stops game time and shows itself once. The play never goes
// on in this scene; its buttons restore time and load the menu or a fresh game scene.
class GameOverState : public engine::Component {
 public:
  // Set in the scene.
  GameState* game = nullptr;
  engine::Button* menuButton = nullptr;
  engine::Button* restartButton = nullptr;
  Data::Levels::SceneLoader* sceneLoader = nullptr;
  engine::GameObject* gameOverScreen = nullptr;
  GameTimeController* gameTime = nullptr;

  void Game_Lose();
  // Shows the screen the first time; later calls do nothing.
  void Activate();
  bool Active() const { return active; }

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void LoadScene(const std::string& name);

  bool active = false;
  // The hub it listens to, by handle: when the scene goes the hub may go first.
  engine::Ref<GameState> subscribed_;
};

// Loads a scene through the scene loader when the scene has one, else straight through the engine.
void LoadSceneThrough(Data::Levels::SceneLoader* loader, const std::string& name);

}  // namespace Quorvane::Game
