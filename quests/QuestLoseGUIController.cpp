/*
 * Shows the lose message with the game paused until the continue button closes the window. Pause
 * and Resume are both given this component, so the button releases the pause that Show took.
 */
#include "quests/QuestLoseGUIController.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameTimeController.h"

namespace Quorvane::Data::Levels {

void QuestLoseGUIController::Awake() {
  if (!continueButton) return;
  continueButton->onClick.AddListener([this] {
    Game::GameTimeController::Resume(this);
    if (loseGUIwindow) loseGUIwindow->SetActive(false);
  });
}

void QuestLoseGUIController::Show(const std::string& v) {
  Game::GameTimeController::Pause(this);
  if (loseGUIwindow) loseGUIwindow->SetActive(true);
  if (loseText) loseText->SetText(v);
  if (!continueButton) return;
  // Real time: the world is stopped while the window shows.
  continueButton->transform()->SetLocalScale(engine::Vector3(0));
  // The button reaches full size 1.5 s after the window opens: a 0.5 s delay, then 1 s of growth.
  engine::Tweens::Scale(continueButton->transform(), 1.f, 1.f).SetDelay(0.5f).SetUpdate(true);
}

}  // namespace Quorvane::Data::Levels
