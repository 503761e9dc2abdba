/*
 * Carries a notice from its showing to the return to play. A ShowTip call fills and shows the tip
 * panel; its button leads to NoticeClosed, which brings up the pause panel, and that panel's
 * button leads to PauseClosed, which hides it and sets the time scale. The timed notice keeps
 * itself going, as each ShowTip() starts the wait for the next. The callback lives in static
 * fields: the ShowTip that takes a target fills them, CallBack delivers and clears them, and the
 * stored name tells whether one is pending.
 */
#include "publisher/Zev_PausePanelManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Interruptions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StateDump.h"
#include "engine/core/Time.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "publisher/IZevMessageReceiver.h"
#include "publisher/ZevADManager.h"
#include "publisher/Zev_PausePanelController.h"

void Zev_PausePanelManager::Awake() {
  // A second manager removes itself and leaves instance_ alone; OnDestroy and Start test instance_
  // for the same reason, so the duplicate neither clears the first one's registration nor wires up
  // buttons.
  if (instance_) {
    engine::Destroy(gameObject());
    return;
  }
  instance_ = this;
  if (跨场景展示) engine::DontDestroyOnLoad(gameObject());
}

void Zev_PausePanelManager::OnDestroy() {
  if (instance_ != this) return;
  instance_.Reset();
  engine::StateDump::Unregister("notices");
}

void Zev_PausePanelManager::Start() {
  if (instance_ != this) return;
  // A panel assigned beforehand wins; the search by child name is only the fallback.
  if (!PausePanel)
    if (engine::Transform* found = transform()->Find(Zev_PausePanelController::PanelName))
      PausePanel = found->gameObject();
  if (engine::Button* b = TipButton()) b->onClick.AddListener(this, &Zev_PausePanelManager::NoticeClosed);
  if (engine::Button* b = PauseButton()) b->onClick.AddListener(this, &Zev_PausePanelManager::PauseClosed);
  if (TipPanel) TipPanel->SetActive(false);
  if (PausePanel) PausePanel->SetActive(false);
  // With TipDelay 30 the first notice is due after 45 s, the later ones 30 s apart.
  if (定时提示) StartCoroutine(ShowTipAfter(1.5f * static_cast<float>(TipDelay)));
  // The lambda holds a bare `this`, which is why OnDestroy has to unregister it.
  engine::StateDump::Register("notices", [this] {
    auto shown = [](const engine::Ref<engine::GameObject>& panel) { return panel && panel->activeInHierarchy(); };
    return nlohmann::json{{"timed", 定时提示},           {"tipDelay", TipDelay},
                          {"shown", noticesShown},       {"firstAt", firstNoticeTime},
                          {"tipPanel", shown(TipPanel)}, {"pausePanel", shown(PausePanel)}};
  });
}

engine::Button* Zev_PausePanelManager::TipButton() const {
  return TipPanel ? TipPanel->GetComponentInChildren<engine::Button>(true) : nullptr;
}

engine::Button* Zev_PausePanelManager::PauseButton() const {
  return PausePanel ? PausePanel->GetComponentInChildren<engine::Button>(true) : nullptr;
}

void Zev_PausePanelManager::ShowTipPanel(const std::string& info) {
  if (TipPanelText) ShowTextOrKey(*TipPanelText, info);
  if (TipPanel) TipPanel->SetActive(true);
  // The old count is tested: only the call that finds 0 stores the time, later ones just add to
  // the count.
  if (noticesShown++ == 0) firstNoticeTime = engine::Time::time();
}

void ShowTextOrKey(engine::Text& text, const std::string& textOrKey) {
  if (engine::Localization::Shared().Has(textOrKey))
    text.SetTextKey(textOrKey);
  else
    text.SetText(textOrKey);
}

// A notice that comes due in a race or a running countdown waits for its end: it never breaks into them.
engine::Routine Zev_PausePanelManager::ShowTipAfter(float seconds) {
  co_await engine::WaitSeconds(seconds);
  while (!engine::Interruptions::Allowed()) co_await engine::NextFrame();
  // ShowTip starts the next wait itself, so a notice that was held up moves the following ones
  // back instead of letting them pile up.
  ShowTip();
}

void Zev_PausePanelManager::ShowTip() {
  m_TimeScale = engine::Time::timeScale();
  // A pending callback skips only the showing; the next round is still scheduled below.
  if (!CallbackPending()) ShowTipPanel(健康提示);
  StartCoroutine(ShowTipAfter(static_cast<float>(TipDelay)));
}

void Zev_PausePanelManager::ShowTip(const std::string& info) {
  m_TimeScale = engine::Time::timeScale();
  engine::Log::Info(CallBackObjectName);
  if (!CallbackPending()) ShowTipPanel(info);
}

// Shows the notice with its button locked for Delay seconds, the rest of them counted down on its
// caption.
void Zev_PausePanelManager::ShowTip(const std::string& info, int Delay) {
  ShowTip(info);
  if (engine::Button* b = TipButton()) StartCoroutine(TipBtnDelay(Delay, b));
}

// Shows a notice that reports back to `_target`, which must not be null. The object is renamed
// until then, for example from "Gate" to "Gate_XMZev", so that CallBack can find it by that name.
void Zev_PausePanelManager::ShowTip(engine::GameObject* _target, const std::string& _method, const std::string& _value,
                                    const std::string& info) {
  const std::string name = _target->name();
  engine::Log::Info(name + "(" + name + Zev_TYPE + ")的 " + _method + " 方法调用了弹窗.\n值为：" + _value +
                    " ,提示信息为： " + info);
  CallBackObject = _target;
  CallBackObjectName = name;
  MethodName = _method;
  CallBackValue = _value;
  _target->SetName(name + Zev_TYPE);
  ShowTipPanel(info);
}

void Zev_PausePanelManager::CallBack() {
  engine::Time::SetTimeScale(m_TimeScale);
  engine::Log::Info("CallBack");
  if (!CallbackPending()) return;
  if (engine::GameObject* target = engine::GameObject::Find(CallBackObjectName + Zev_TYPE)) {
    // Every receiver on the object gets the message while it still bears the suffix; its own name
    // comes back afterwards.
    for (IZevMessageReceiver* receiver : target->GetComponents<IZevMessageReceiver>())
      receiver->ReceiveMessage(MethodName, CallBackValue);
    target->SetName(CallBackObjectName);
  } else if (engine::GameObject* renamed = CallBackObject.Get()) {
    // Hidden meanwhile (the name search sees active objects only): give its name back all the same.
    renamed->SetName(CallBackObjectName);
  }
  // Cleared even when the object has vanished, so the periodic notice is not held back for ever.
  CallBackObject.Reset();
  // An empty name is what CallbackPending reads as no callback, so this line lets the other
  // notices through again.
  CallBackObjectName.clear();
  MethodName.clear();
  CallBackValue.clear();
  engine::Log::Info("CallBack：" + MethodName + CallBackValue + CallBackObjectName);
}

engine::Routine Zev_PausePanelManager::CallBackAfter(float seconds) {
  // Counted in game time, so it runs out only once the clock moves again.
  co_await engine::WaitSeconds(seconds);
  CallBack();
}

void Zev_PausePanelManager::NoticeClosed() {
  if (TipPanel) TipPanel->SetActive(false);
  if (PausePanel) {
    // Picked before the panel is shown, so it appears with its new picture.
    if (auto* image = PausePanel->GetComponent<engine::Image>()) image->SetSprite(RandomImage());
    PausePanel->SetActive(true);
  }
  ShowOV();
}

void Zev_PausePanelManager::PauseClosed() {
  if (CallbackPending()) StartCoroutine(CallBackAfter(0.1f));
  // Hiding the panel makes its controller restore the scale it had found; m_TimeScale is set after
  // that and so has the last word.
  if (PausePanel) PausePanel->SetActive(false);
  engine::Time::SetTimeScale(m_TimeScale);
}

engine::Routine Zev_PausePanelManager::TipBtnDelay(int DelayTime, engine::Button* btn) {
  // The button and its label may be destroyed during a wait, so both are held as Refs and tested
  // again before use.
  engine::Ref<engine::Button> button(btn);
  engine::Ref<engine::Text> label(btn->GetComponentInChildren<engine::Text>(true));
  // A caption in the player's language stays in it while it counts, and after.
  std::function<std::string()> caption;
  // An existing composer is kept, so the caption is built anew each time; a plain text is copied
  // once.
  if (label) caption = label->composer() ? label->composer() : [text = label->text()] { return text; };
  btn->SetInteractable(false);
  // With "OK" and a DelayTime of 3 the button reads OK(3), OK(2), OK(1), a second each, then OK. A
  // delay of 0 skips the loop and enables the button at once.
  for (int i = DelayTime; i >= 1; --i) {
    if (label) label->SetLocalized([caption, i] { return caption() + "(" + std::to_string(i) + ")"; });
    // Real time keeps the count going even while the game's time scale is 0.
    co_await engine::WaitSecondsRealtime(1.f);
    if (!button) co_return;
  }
  if (label) label->SetLocalized(caption);
  button->SetInteractable(true);
}

void Zev_PausePanelManager::ShowAD(const std::string& ADName) { ZevADManager::CallSilently(ADName); }

void Zev_PausePanelManager::ShowOV() {
  ShowAD("ShowOPPO");
  ShowAD("ShowVIVO");
}

std::optional<engine::Sprite> Zev_PausePanelManager::RandomImage() const {
  // An empty list has no index to draw, so the caller gets no sprite.
  if (宣传图.empty()) return std::nullopt;
  return 宣传图[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(宣传图.size())))];
}
