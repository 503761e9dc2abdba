/*
 * Ties advertisement requests to whole scenes: two components attach a request to every button and
 * toggle found when they start, and a third asks once per activation.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "publisher/ShowADOnAnyWhere.h"
#include "publisher/ShowADOnFinish.h"
#include "publisher/ShowADOnPlay.h"
#include "publisher/ZevADManager.h"
#include "publisher/ZevSceneObjects.h"

namespace {

// Works on the widgets present at the call; later ones get no listener. The lambdas hold only the
// function pointer, so they do not depend on the component that attached them.
void AttachToEveryWidget(void (*ask)()) {
  for (engine::GameObject* object : ZevAllSceneObjects()) {
    if (auto* button = object->GetComponent<engine::Button>()) button->onClick.AddListener([ask] { ask(); });
    if (auto* toggle = object->GetComponent<engine::Toggle>())
      toggle->onValueChanged.AddListener([ask](bool) { ask(); });
  }
}

}  // namespace

void ShowADOnAnyWhere::Start() { AttachToEveryWidget(&ZevADManager::ShowADOnAnyWhere); }
void ShowADOnPlay::Start() { AttachToEveryWidget(&ZevADManager::ShowADOnPlay); }
// In OnEnable rather than Start, so showing the object again asks again.
void ShowADOnFinish::OnEnable() { ZevADManager::ShowADOnFinish(); }
