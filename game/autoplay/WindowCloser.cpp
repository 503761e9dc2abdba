#include "game/autoplay/WindowCloser.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "game/autoplay/Press.h"

namespace Quorvane::Autoplay {

std::vector<WindowCloser::Rule> WindowCloser::DefaultRules() {
  return {
      // Start-up canvas: start, then the panel after loading and the health reminder.
      {"Zev_Canvas/HomePanel", "Zev_Canvas/HomePanel/StartButton"},
      {"Zev_Canvas/PausePanel", "Zev_Canvas/PausePanel/ContinueButton"},
      {"Zev_Canvas/TipTimer/TipPanel", "Zev_Canvas/TipTimer/TipPanel/ConfirmButton"},
      {"Zev_PausePanelManager/TipPanel", "Zev_PausePanelManager/TipPanel/TipButton"},
      {"Zev_PausePanelManager/PausePanel", "Zev_PausePanelManager/PausePanel/ContinueButton"},
      // Menu: straight into the game.
      {"MenuCanvas/MainWindow", "MenuCanvas/MainWindow/PlayButton"},
      // Game scene windows.
      {"GameCanvas/GameOverScreen", "GameCanvas/GameOverScreen/Panel/RestartButton"},
      {"GameCanvas/LevelUpWindow", "GameCanvas/LevelUpWindow/Panel/CloseButton"},
      {"GameCanvas/MessageWindow", "GameCanvas/MessageWindow/Panel/CloseButton"},
      {"GameCanvas/WinScreen", "GameCanvas/WinScreen/Panel/ResumeButton"},
      {"GameCanvas/PauseScreen", "GameCanvas/PauseScreen/Panel/ContinueButton"},
      {"GameCanvas/MapWindow", "GameCanvas/MapWindow/Panel/CloseButton"},
      {"GameCanvas/AchievementWindow/Panel", "GameCanvas/AchievementWindow/Panel/CloseButton"},
      {"GameCanvas/UpgradeWindow/Panel", "GameCanvas/UpgradeWindow/Panel/CloseButton"},
      {"GameCanvas/FamilyScreen/SkinMenu", "GameCanvas/FamilyScreen/SkinMenu/Panel/CloseButton"},
      {"GameCanvas/FamilyScreen", "GameCanvas/FamilyScreen/Panel/CloseButton"},
      // Quests: take every offer, move on after a lost one.
      {"QuestCanvas/QuestProposalWindow", "QuestCanvas/QuestProposalWindow/Panel/AcceptButton"},
      {"QuestCanvas/QuestLoseWindow", "QuestCanvas/QuestLoseWindow/Panel/ContinueButton"},
      // The home's first-visit explanation.
      {"HomeCanvas/HomeTutor", "HomeCanvas/HomeTutor/CloseButton"},
  };
}

bool WindowCloser::Step(float unscaledDelta) {
  sinceTry_ += unscaledDelta;
  if (sinceTry_ < retrySeconds) return shown_;
  sinceTry_ = 0;
  shown_ = false;
  bool clicked = false;
  for (const Rule& rule : rules_) {
    engine::GameObject* window = engine::EventSystem::FindByPath(rule.window);
    if (!window || !window->activeInHierarchy()) continue;
    if (keepOpen && keepOpen(*window)) continue;
    shown_ = true;
    // One press per round: it may open or close the windows the later rules look at.
    if (!clicked && Press(rule.button)) {
      clicked = true;
      ++clicks;
    }
  }
  return shown_;
}

}  // namespace Quorvane::Autoplay
