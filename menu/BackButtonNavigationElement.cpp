/*
 * Points the back button at the previous element, which is looked up at the press.
 */
#include "menu/BackButtonNavigationElement.h"

#include "engine/ui/Button.h"
#include "menu/NavigationController.h"

namespace Quorvane::Menu {

void BackButtonNavigationElement::Open() {
  NavigationElement::Open();
  if (!backButton) return;
  // Without this, each reopening would add another listener and one press would go back several
  // steps.
  backButton->onClick.RemoveAllListeners();
  backButton->onClick.AddListener([] {
    if (NavigationElement* previous = NavigationController::BackMenuElement()) previous->Open();
  });
}

}  // namespace Quorvane::Menu
