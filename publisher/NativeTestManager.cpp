/*
 * Builds a developer message panel from a registered template and keeps one live instance of it.
 * ShowTestNative makes the panel when there is none, Awake claims the shared reference, and
 * OpenPanel and ClosePanel drive the base class's animation coroutines.
 */
#include "publisher/NativeTestManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void NativeTestManager::RegisterTemplate() {
  // Lets the start-up scene and ShowTestNative both call this without registering twice.
  if (engine::Templates::Has(kTemplateName)) return;
  engine::Templates::Register(kTemplateName, [](engine::GameObject& root) {
    engine::RectTransform::Ensure(&root);
    root.AddComponent<engine::Canvas>()->SetSortingOrder(32766);
    engine::GameObject* panel = engine::GameObject::Create("Panel", root.transform());
    auto* rect = engine::RectTransform::Ensure(panel);
    // Anchor and pivot share one corner, so that corner stays put while the panel changes size.
    rect->SetAnchors({0, 1}, {0, 1});
    rect->SetPivot({0, 1});
    panel->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.8f});
    engine::GameObject* label = engine::GameObject::Create("Info", panel->transform());
    engine::RectTransform::Ensure(label)->Stretch();
    auto* text = label->AddComponent<engine::Text>();
    text->SetText("测试面板");
    text->SetFontSize(18);
    text->SetRaycastTarget(false);
    panel->AddComponentWith<NativeTestManager>([&](NativeTestManager& m) {
      m._rect = rect;
      m._infoText = text;
      // Keeps the template's text apart from the label, whose own text is replaced by each
      // message.
      m._defaultInfo = text->text();
    });
  });
}

void NativeTestManager::ShowTestNative(const std::optional<std::string>& info) {
  if (!instance_) {
    RegisterTemplate();
    engine::GameObject* canvas = engine::Templates::Instantiate(kTemplateName);
    engine::DontDestroyOnLoad(canvas);
  }
  // Read again because the new panel's Awake is what sets instance_; while that is unset, nothing
  // opens.
  if (NativeTestManager* panel = instance_.Get()) panel->OpenPanel(info.value_or(panel->_defaultInfo));
}

void NativeTestManager::Awake() {
  // A second panel destroys itself and leaves the first in place.
  if (instance_) {
    engine::Destroy(gameObject());
    return;
  }
  instance_ = this;
  if (!_rect) _rect = GetComponent<engine::RectTransform>();
}

void NativeTestManager::Start() { SetSize(initSize); }

void NativeTestManager::OnDestroy() {
  // A duplicate being destroyed must not clear the reference to the surviving panel.
  if (instance_ == this) instance_.Reset();
}

void NativeTestManager::OpenPanel(const std::string& info) {
  if (PanelInCloseAnimal) StopClosing();
  if (_infoText) _infoText->SetText(info);
  // A panel that is open or opening only gets the new text; a second coroutine would set the size
  // in competition with the first.
  if (!_openPanel && !OpeningRuns()) StartOpening();
}

void NativeTestManager::ClosePanel() {
  if (PanelInOpenAnimal) StopOpening();
  if (_openPanel) StartClosing();
}

void NativeTestManager::ChangePanelState() {
  if (PanelInOpenAnimal || PanelInCloseAnimal) return;
  if (_openPanel)
    ClosePanel();
  else
    OpenPanel();
}
