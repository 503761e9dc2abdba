#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

namespace Quorvane::Menu {

// A menu window that the navigation opens and closes. Opening one that closes all other windows also
// pushes it on the navigation stack, so a back button can return to it.
class NavigationElement : public engine::Component {
 public:
  engine::Event<> ElementOpened;
  engine::Event<> ElementClosed;

  engine::Ref<engine::GameObject> element;  // the window
  std::vector<engine::Ref<NavigationElement>> otherNavigationElementsToOpen;
  std::vector<engine::Ref<engine::Button>> openButtons;
  bool closeAllOtherWindows = false;

  virtual void Open();
  // Hides the window; ElementClosed only when it was showing.
  void Close();

 protected:
  void Awake() override;
};

}  // namespace Quorvane::Menu
