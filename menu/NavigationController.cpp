/*
 * Fills the static window list and stack when a scene starts, then lets the start element open
 * itself.
 */
#include "menu/NavigationController.h"

#include "engine/core/GameObject.h"
#include "menu/NavigationElement.h"

namespace Quorvane::Menu {

void NavigationController::Start() {
  // In Start, so every element of the scene has woken and bound its buttons.
  allNavigationElements.clear();
  for (NavigationElement* e : engine::GameObject::FindObjectsOfType<NavigationElement>())
    allNavigationElements.emplace_back(e);
  // Cleared before the start element opens, since Open may push it as the first entry.
  elementCallStack.clear();
  if (startElement) startElement->Open();
}

void NavigationController::CloseAllNavigationElements() {
  // The list is static and can outlast its windows, so empty entries are skipped.
  for (const auto& e : allNavigationElements)
    if (e) e->Close();
}

void NavigationController::SetActiveNavigationElement(NavigationElement* element) {
  elementCallStack.emplace_back(element);
}

NavigationElement* NavigationController::BackMenuElement() {
  if (elementCallStack.size() < 2) return nullptr;
  // With A below B, B is dropped and A returned.
  elementCallStack.pop_back();
  return elementCallStack.back().Get();
}

}  // namespace Quorvane::Menu
