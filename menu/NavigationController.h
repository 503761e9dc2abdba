#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Quorvane::Menu {

class NavigationElement;

// The scene's window navigation: every navigation element of the scene and the stack of windows opened
// with closeAllOtherWindows. Rebuilt when a scene with a controller starts; its start element opens then.
class NavigationController : public engine::Component {
 public:
  engine::Ref<NavigationElement> startElement;

  static inline std::vector<engine::Ref<NavigationElement>> allNavigationElements;
  static inline std::vector<engine::Ref<NavigationElement>> elementCallStack;  // back() is the top

  static void CloseAllNavigationElements();
  // Pushes the element on the stack.
  static void SetActiveNavigationElement(NavigationElement* element);
  // Drops the top and returns the new top, left on the stack. With fewer than two elements there is
  // nowhere to go back to: nothing changes and the result is null.
  static NavigationElement* BackMenuElement();

 protected:
  void Start() override;
};

}  // namespace Quorvane::Menu
