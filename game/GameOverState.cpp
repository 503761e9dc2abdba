/*
 * Ends the play on the hub's Dead: Game_Lose stops game time, then Activate shows the screen and
 * plays the losing sound. From there the player leaves through one of two buttons, and each
 * handler resumes time before it loads its scene. Awake wires the buttons and the hub, and
 * OnDisable undoes the hub subscription.
 */
#include "game/GameOverState.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/StateDump.h"
#include "engine/ui/Button.h"
#include "game/GameState.h"
#include "shared/GameTimeController.h"
#include "shared/SceneLoader.h"
#include "shared/SoundController.h"

namespace Quorvane::Game {

void LoadSceneThrough(Data::Levels::SceneLoader* loader, const std::string& name) {
  if (loader) {
    loader->Load(name);
    return;
  }
  engine::SceneManager::LoadSceneAsync(name);
}

void GameOverState::Awake() {
  active = false;
  if (gameOverScreen) gameOverScreen->SetActive(false);
  if (menuButton)
    menuButton->onClick.AddListener([this] {
      GameTimeController::Resume(this);
      LoadSceneThrough(sceneLoader, "menu");
    });
  if (restartButton)
    restartButton->onClick.AddListener([this] {
      GameTimeController::Resume(this);
      LoadSceneThrough(sceneLoader, "game");
    });
  // Subscribed while the scene is created, so this screen is the first listener of Dead.
  if (game) {
    game->Dead.Add(this, &GameOverState::Game_Lose);
    subscribed_ = game;
  }
  engine::StateDump::Register("gameOverScreen", [this] {
    return nlohmann::json{{"shown", gameOverScreen && gameOverScreen->activeInHierarchy()}, {"active", active}};
  });
}

void GameOverState::OnDisable() {
  // The handle reads as null if the hub was destroyed first, so nothing is removed from a dead
  // object.
  if (auto* hub = subscribed_.Get()) hub->Dead.Remove(this, &GameOverState::Game_Lose);
  subscribed_.Reset();
}

void GameOverState::OnDestroy() { engine::StateDump::Unregister("gameOverScreen"); }

void GameOverState::Game_Lose() {
  GameTimeController::Pause(this);
  Activate();
}

void GameOverState::Activate() {
  // Dead can be raised repeatedly, as the HUD does on each health change at or below 0; without
  // this check the sound would replay each time.
  if (active) return;
  if (gameOverScreen) gameOverScreen->SetActive(true);
  active = true;
  if (auto* sound = Sound::SoundController::Instance()) sound->Play("lose", 1, 1);
}

}  // namespace Quorvane::Game
