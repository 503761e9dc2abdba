/*
 * Drives the start-up panels through two static events, one closing the panels and one showing the
 * pause panel with a text, so a class such as TipTimer needs no pointer to the canvas. StartGame
 * leads to LoadFirstScene, which fills the bar, holds the minimum time and ends by raising both
 * events. Awake settles which instance stays, and later callbacks compare themselves with it.
 */
#include "publisher/Zev_CanvasController.h"

#include "engine/core/GameObject.h"
#include "engine/core/StateDump.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "publisher/ZevADManager.h"
#include "publisher/Zev_PausePanelManager.h"

void Zev_CanvasController::Awake() {
  // Added before the duplicate check, so OnDestroy removes these two before its own check;
  // sceneLoaded is added and removed for the kept instance only.
  ALL_Zev_Panel_Close.Add(this, &Zev_CanvasController::closeallPanel);
  ShowPausePanel.Add(this, &Zev_CanvasController::ShowPauseInfo);
  if (instance_) {
    engine::Destroy(gameObject());
    return;
  }
  instance_ = this;
  engine::DontDestroyOnLoad(gameObject());
  engine::SceneManager::sceneLoaded().Add(this, &Zev_CanvasController::SceneLoaded);
}

// The card shown over one scene does not follow the player into the next.
void Zev_CanvasController::SceneLoaded(engine::Scene*, engine::LoadSceneMode mode) {
  // An additive load leaves the card up.
  if (mode == engine::LoadSceneMode::Single && PausePanel) PausePanel->SetActive(false);
}

void Zev_CanvasController::Start() {
  if (instance_ != this) return;  // a copy going away must not close the live canvas's panels
  if (LoadingSlider) LoadingSlider->SetInteractable(false);
  ALL_Zev_Panel_Close.Invoke();
  if (StartButton) StartButton->onClick.AddListener(this, &Zev_CanvasController::StartGame);
  // Must follow the close event, which hides this panel too.
  if (HomePanel) HomePanel->SetActive(true);
}

void Zev_CanvasController::OnEnable() {
  if (instance_ != this) return;
  // The callback captures this, so OnDisable has to unregister it.
  engine::StateDump::Register("shell", [this] {
    auto shown = [](const engine::Ref<engine::GameObject>& panel) { return panel && panel->activeInHierarchy(); };
    return nlohmann::json{{"homePanel", shown(HomePanel)},
                          {"loadingPanel", shown(LoadingPanel)},
                          {"pausePanel", shown(PausePanel)},
                          {"info", _infoText ? _infoText->text() : ""},
                          {"progress", progressValue}};
  });
}

void Zev_CanvasController::OnDisable() {
  if (instance_ == this) engine::StateDump::Unregister("shell");
}

void Zev_CanvasController::OnDestroy() {
  ALL_Zev_Panel_Close.Remove(this, &Zev_CanvasController::closeallPanel);
  ShowPausePanel.Remove(this, &Zev_CanvasController::ShowPauseInfo);
  if (instance_ != this) return;
  engine::SceneManager::sceneLoaded().Remove(this, &Zev_CanvasController::SceneLoaded);
  instance_.Reset();
}

void Zev_CanvasController::StartGame() {
  ALL_Zev_Panel_Close.Invoke();
  if (LoadingPanel) LoadingPanel->SetActive(true);
  StartCoroutine(LoadFirstScene());
}

engine::Routine Zev_CanvasController::LoadFirstScene() {
  float elapsed = 0;
  async = engine::SceneManager::LoadSceneAsync(1);
  async->SetAllowSceneActivation(true);
  while (!async->isDone()) {
    // Progress of 0.9 or more is shown as full: 0.5 stays 0.5, 0.9 becomes 1.
    progressValue = async->progress() < 0.9f ? async->progress() : 1.f;
    if (LoadingSlider) LoadingSlider->SetValue(progressValue);
    elapsed += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  if (elapsed < MINI_LOADING_TIME) {
    engine::Time::SetTimeScale(0);
    // A load that took 0.5 seconds waits 1.5 more. The wait runs on real time because the time
    // scale is 0 meanwhile.
    co_await engine::WaitSecondsRealtime(MINI_LOADING_TIME - elapsed);
  }
  engine::Time::SetTimeScale(1);
  // Closing comes first, since it would also hide the pause panel raised next.
  ALL_Zev_Panel_Close.Invoke();
  ShowPausePanel.Invoke(kEnterGameLocalizationKey);
}

void Zev_CanvasController::ShowPauseInfo(std::string str) {
  // Both advertisements are requested at each showing, including those raised by TipTimer's
  // confirm button.
  ZevADManager::ShowOPPO();
  ZevADManager::ShowVIVO();
  if (PausePanel) PausePanel->SetActive(true);
  if (_infoText) ShowTextOrKey(*_infoText, str);
}

void Zev_CanvasController::closeallPanel() {
  if (HomePanel) HomePanel->SetActive(false);
  if (LoadingPanel) LoadingPanel->SetActive(false);
  if (PausePanel) PausePanel->SetActive(false);
}
