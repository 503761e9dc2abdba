#pragma once
#include "menu/NavigationElement.h"

namespace Quorvane::Menu {

// A window with a back button: each time it opens, the button is bound to go one step back on the
// navigation stack.
class BackButtonNavigationElement : public NavigationElement {
 public:
  engine::Ref<engine::Button> backButton;

  void Open() override;
};

}  // namespace Quorvane::Menu
