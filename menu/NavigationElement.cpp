/*
 * Opens and closes one window, working with the controller's shared list and stack.
 */
#include "menu/NavigationElement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "menu/NavigationController.h"

namespace Quorvane::Menu {

void NavigationElement::Awake() {
  for (const auto& button : openButtons)
    if (button) button->onClick.AddListener(this, &NavigationElement::Open);
}

void NavigationElement::Open() {
  if (closeAllOtherWindows) {
    // This closes the element itself too if it is listed, so its window must be shown afterwards,
    // and the companion windows after that.
    NavigationController::CloseAllNavigationElements();
    NavigationController::SetActiveNavigationElement(this);
  }
  if (element) element->SetActive(true);
  for (const auto& other : otherNavigationElementsToOpen)
    if (other) other->Open();
  ElementOpened.Invoke();
}

void NavigationElement::Close() {
  if (!element) return;
  // Read before hiding; afterwards it would be false.
  bool wasShowing = element->activeInHierarchy();
  element->SetActive(false);
  if (wasShowing) ElementClosed.Invoke();
}

}  // namespace Quorvane::Menu
