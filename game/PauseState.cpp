/*
 * Shows and hides the pause screen and stops game time with it. Awake hides the screen and wires
 * the buttons; Open pauses and both continue buttons resume. This component is passed to both
 * calls, so they must stay paired.
 */
#include "game/PauseState.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StateDump.h"
#include "engine/ui/Button.h"
#include "game/GameOverState.h"
#include "game/GameTimeController.h"

namespace Quorvane::Game {

void PauseState::Awake() {
  if (gamePauseScreen) gamePauseScreen->SetActive(false);
  if (openPauseMenuButton) openPauseMenuButton->onClick.AddListener([this] { Open(); });
  if (continueButton) continueButton->onClick.AddListener([this] { Continue(); });
  if (continueButton2) continueButton2->onClick.AddListener([this] { Continue(); });
  // The menu scene restores the time scale when it starts.
  if (menuButton) menuButton->onClick.AddListener([this] { LoadSceneThrough(sceneLoader, "menu"); });
  // Registered in Awake and removed in OnDestroy, so the section also reports while this component
  // is disabled.
  engine::StateDump::Register("pauseScreen", [this] {
    return nlohmann::json{{"shown", gamePauseScreen && gamePauseScreen->activeInHierarchy()}};
  });
}

void PauseState::OnDestroy() { engine::StateDump::Unregister("pauseScreen"); }

void PauseState::Open() {
  engine::Log::Info("zanting ");
  if (gamePauseScreen) gamePauseScreen->SetActive(true);
  GameTimeController::Pause(this);
}

void PauseState::Continue() {
  if (gamePauseScreen) gamePauseScreen->SetActive(false);
  GameTimeController::Resume(this);
}

}  // namespace Quorvane::Game
