/*
 * Lists each element with the UI system from Awake to OnDestroy, so On can find it by object. On
 * skips disabled elements and returns the first usable one.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void LayoutElement::Awake() { UiSystem::Get().layoutElements.Add(gameObject(), this); }

void LayoutElement::OnDestroy() {
  if (UiSystem* ui = UiSystem::Find()) ui->layoutElements.Remove(gameObject(), this);
}

LayoutElement* LayoutElement::On(const GameObject* object) {
  UiSystem* ui = UiSystem::Find();
  auto* list = ui ? ui->layoutElements.On(object) : nullptr;
  if (list)
    for (LayoutElement* e : *list)
      if (e->isActiveAndEnabled()) return e;
  return nullptr;
}

}  // namespace engine
