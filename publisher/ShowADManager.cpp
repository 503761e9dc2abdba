/*
 * Watches the buttons and toggles of each new active scene and turns a press into advertisement
 * calls chosen by the widget's name. Awake claims the single instance and subscribes to scene
 * events; isNewScene waits for the scene to load, and CreateListener and WatchNewWidgets then
 * attach ClickEvent. ClickEvent applies list edits from held keys before it consults the lists, so
 * an edit already counts for the press that made it.
 */
#include "publisher/ShowADManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "publisher/ADList.h"
#include "publisher/ZevADManager.h"
#include "publisher/ZevSceneObjects.h"

namespace {

// Two inputs that, held together during a press, add the pressed widget's name to one list.
struct EditKeys {
  const char* first;
  const char* second;
  ADType list;
};

// Rows are tested independently: holding A, N and O during one press adds the name to the first
// two lists.
constexpr EditKeys kAddKeys[] = {
    {"A", "N", ADType::OV都弹广告按钮}, {"A", "O", ADType::OPPO广告的按钮}, {"A", "V", ADType::VIVO广告的按钮},
    {"T", "N", ADType::测试原生的按钮}, {"T", "I", ADType::测试插屏的按钮}, {"T", "P", ADType::游戏操作的按钮},
    {"T", "V", ADType::激励广告的按钮}, {"H", "D", ADType::不接广告的按钮}, {"T", "C", ADType::更新列表的按钮},
};

bool Held(const char* a, const char* b) { return engine::Input::GetButton(a) && engine::Input::GetButton(b); }

void EditLists(ADList& lists, const std::string& btn_name) {
  for (const EditKeys& keys : kAddKeys)
    if (Held(keys.first, keys.second) && !lists[keys.list].Contains(btn_name)) lists[keys.list].Add(btn_name);
  // Runs after the additions, so holding T, N and D leaves the name in no list.
  if (Held("T", "D"))
    for (BtnList& list : lists.按钮列表)
      if (list.Contains(btn_name)) list.Remove(btn_name);
}

}  // namespace

void ShowADManager::Awake() {
  // A duplicate leaves before subscribing, and OnDestroy skips it for the same reason: it has no
  // tokens to remove and must not clear the survivor's reference.
  if (instance_) {
    engine::Destroy(gameObject());
    return;
  }
  instance_ = this;
  _ADList = ADList::Resource("btnManager");
  engine::DontDestroyOnLoad(gameObject());
  loadedToken_ = engine::SceneManager::sceneLoaded().Add(
      [this](engine::Scene* scene, engine::LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
  unloadedToken_ = engine::SceneManager::sceneUnloaded().Add([this](engine::Scene* scene) { OnSceneUnloaded(scene); });
  // The current scene may have loaded before the subscription, so it is checked directly.
  isNewScene();
}

void ShowADManager::OnDestroy() {
  if (instance_ != this) return;
  engine::SceneManager::sceneLoaded().Remove(loadedToken_);
  engine::SceneManager::sceneUnloaded().Remove(unloadedToken_);
  instance_.Reset();
}

void ShowADManager::OnSceneLoaded(engine::Scene*, engine::LoadSceneMode) { isNewScene(); }

void ShowADManager::OnSceneUnloaded(engine::Scene* scene) {
  // Forgetting the pointer keeps a later scene at the same address from passing for one already
  // handled.
  if (scene == _thisScene) _thisScene = nullptr;
}

void ShowADManager::isNewScene() {
  engine::Log::Info("检测场景加载是否完成");
  engine::Scene* active = engine::SceneManager::GetActiveScene();
  // Also ends the check when another scene was loaded beside an unchanged active one.
  if (active == _thisScene) return;
  // A scene still loading is polled: CheckAgainLater waits half a second and calls back here.
  if (active && active->isLoaded())
    CreateListener();
  else
    StartCoroutine(CheckAgainLater());
}

engine::Routine ShowADManager::CheckAgainLater() {
  co_await engine::WaitSeconds(0.5f);
  isNewScene();
}

void ShowADManager::CreateListener() {
  // listening_ is left alone, so a widget that lives on into the new scene is listed again but
  // gets no second listener.
  allButton_.clear();
  allToggle_.clear();
  // Dereferenced on the next line; isNewScene has already checked that there is an active scene.
  _thisScene = engine::SceneManager::GetActiveScene();
  engine::Log::Info("新场景已加载，场景名字" + _thisScene->name());
  WatchNewWidgets();
}

void ShowADManager::WatchNewWidgets() {
  for (engine::GameObject* object : ZevAllSceneObjects()) {
    // The listeners capture this copy, so a widget renamed later still reports the name it had
    // when found.
    std::string name = object->name();
    if (auto* button = object->GetComponent<engine::Button>();
        button && std::find(allButton_.begin(), allButton_.end(), button) == allButton_.end()) {
      // The insertion succeeds only for an id not met before, which limits each widget to one
      // listener.
      if (listening_.insert(button->InstanceId()).second) button->onClick.AddListener([name] { ClickEvent(name); });
      allButton_.emplace_back(button);
    }
    if (auto* toggle = object->GetComponent<engine::Toggle>();
        toggle && std::find(allToggle_.begin(), allToggle_.end(), toggle) == allToggle_.end()) {
      if (listening_.insert(toggle->InstanceId()).second)
        toggle->onValueChanged.AddListener([name](bool) { ClickEvent(name); });
      allToggle_.emplace_back(toggle);
    }
  }
}

void ShowADManager::RefreshBtnList() {
  engine::Log::Info("更新列表");
  if (ShowADManager* watcher = instance_.Get()) watcher->StartCoroutine(watcher->RefreshBtnList_Con());
}

engine::Routine ShowADManager::RefreshBtnList_Con() {
  // Widgets that appear within a second of the press are picked up by the same refresh.
  co_await engine::WaitSeconds(1.f);
  WatchNewWidgets();
}

void ShowADManager::ClickEvent(const std::string& btn_name) {
  // Falls back to the same shared resource while no Awake has set _ADList.
  ADList* lists = _ADList ? _ADList : ADList::Resource("btnManager");
  EditLists(*lists, btn_name);

  const ADList& l = *lists;
  // These checks are independent, so a name in several lists makes several calls.
  if (l[ADType::OV都弹广告按钮].Contains(btn_name)) ZevADManager::ShowOV();
  if (l[ADType::OPPO广告的按钮].Contains(btn_name)) ZevADManager::ShowOPPO();
  if (l[ADType::VIVO广告的按钮].Contains(btn_name)) ZevADManager::ShowVIVO();
  if (l[ADType::测试原生的按钮].Contains(btn_name)) ZevADManager::ShowTestNative();
  if (l[ADType::测试插屏的按钮].Contains(btn_name)) ZevADManager::ShowTestTable();
  if (l[ADType::更新列表的按钮].Contains(btn_name)) RefreshBtnList();

  // Exactly one branch applies, on top of the calls above. A name in no list reaches
  // ShowADOnAnyWhere, and one listed only under the first list gets ShowOV and then
  // ShowADOnAnyWhere as well.
  if (l[ADType::游戏操作的按钮].Contains(btn_name))
    ZevADManager::ShowADOnPlay();
  else if (!l[ADType::激励广告的按钮].Contains(btn_name) && !l[ADType::不接广告的按钮].Contains(btn_name))
    ZevADManager::ShowADOnAnyWhere();
}
