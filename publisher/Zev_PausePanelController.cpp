/*
 * Freezes game time when the panel is enabled and puts the former scale back when it is disabled.
 */
#include "publisher/Zev_PausePanelController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"

void Zev_PausePanelController::OnEnable() {
  // Read before the scale is zeroed, or OnDisable would restore 0 and leave the game frozen.
  PauseTimeScale = engine::Time::timeScale();
  engine::Time::SetTimeScale(0);
  if (auto* button = GetComponentInChildren<engine::Button>(true)) button->SetInteractable(false);
  StartCoroutine(EnableButtonLater());
}

void Zev_PausePanelController::OnDisable() { engine::Time::SetTimeScale(PauseTimeScale); }

engine::Routine Zev_PausePanelController::EnableButtonLater() {
  // A wait in game time would never end here, as the scale is 0.
  co_await engine::WaitSecondsRealtime(kButtonGuardSeconds);
  if (auto* button = GetComponentInChildren<engine::Button>(true)) button->SetInteractable(true);
}
