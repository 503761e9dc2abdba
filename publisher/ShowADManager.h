#pragma once
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

class ADList;
namespace engine {
class Button;
class Toggle;
}  // namespace engine

// Watches every button and toggle of each newly loaded scene and, on every press, asks for the
// advertisements the "btnManager" lists name for that widget (an unlisted widget asks for the "anywhere"
// one). While two letter keys are held (a development keyboard: Input buttons "A", "O", …) a press edits
// the lists instead of only reading them. One instance, kept across scenes.
class ShowADManager : public engine::Component {
 public:
  static ShowADManager* _instance() { return instance_.Get(); }
  static inline ADList* _ADList = nullptr;

  // A press of the widget whose object is named `btn_name`.
  static void ClickEvent(const std::string& btn_name);
  // Logs "更新列表"; a second later gives widgets not yet watched their listener.
  static void RefreshBtnList();

  const std::vector<engine::Ref<engine::Button>>& _allButton() const { return allButton_; }
  const std::vector<engine::Ref<engine::Toggle>>& _allToggle() const { return allToggle_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void isNewScene();
  engine::Routine CheckAgainLater();
  void CreateListener();
  engine::Routine RefreshBtnList_Con();
  // Lists each widget of the loaded scenes not yet listed and gives it a listener unless it has one from
  // an earlier scene (the kept-across-scenes widgets are found again in every scene).
  void WatchNewWidgets();
  void OnSceneLoaded(engine::Scene* scene, engine::LoadSceneMode mode);
  void OnSceneUnloaded(engine::Scene* scene);

  static inline engine::Ref<ShowADManager> instance_;
  engine::Scene* _thisScene = nullptr;  // cleared when that scene unloads, so a new one at the same address counts
  std::vector<engine::Ref<engine::Button>> allButton_;
  std::vector<engine::Ref<engine::Toggle>> allToggle_;
  std::unordered_set<std::uint64_t> listening_;  // instance ids of the widgets that have our listener
  engine::Event<engine::Scene*, engine::LoadSceneMode>::Token loadedToken_ = 0;
  engine::Event<engine::Scene*>::Token unloadedToken_ = 0;
};
