#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine

using Zev_Event = engine::Event<>;
using PauseEvent = engine::Event<std::string>;

// The start-up canvas: a start button, then a loading bar while the first scene of the game proper loads,
// held for at least MINI_LOADING_TIME, then its pause panel with "进入游戏". The pause panel is a card that
// holds nothing up: it goes when its button is pressed or the next scene loads. Its info may be a
// localization key. One instance lives across scenes above every other canvas; a later copy destroys its
// own object.
class Zev_CanvasController : public engine::Component {
 public:
  static Zev_CanvasController* instance() { return instance_.Get(); }
  static inline Zev_Event ALL_Zev_Panel_Close;
  static inline PauseEvent ShowPausePanel;

  static constexpr float MINI_LOADING_TIME = 2.f;
  static constexpr int kSortingOrder = 32767;
  static constexpr const char* kObjectName = "Zev_Canvas";
  static constexpr const char* kEnterGameLocalizationKey = "ShellEnterGame";

  std::shared_ptr<engine::AsyncOperation> async;
  engine::Ref<engine::GameObject> HomePanel;
  engine::Ref<engine::GameObject> LoadingPanel;
  engine::Ref<engine::GameObject> PausePanel;
  engine::Ref<engine::Button> StartButton;
  engine::Ref<engine::Slider> LoadingSlider;
  engine::Ref<engine::Text> _infoText;
  float progressValue = 0;

  void StartGame();
  void ShowPauseInfo(std::string str);
  void closeallPanel();

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine LoadFirstScene();
  void SceneLoaded(engine::Scene* scene, engine::LoadSceneMode mode);

  static inline engine::Ref<Zev_CanvasController> instance_;
};
