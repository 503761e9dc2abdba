#pragma once
#include "engine/core/Component.h"

namespace engine {

class Canvas;

// A window that lies over the others: each time it opens (becomes active) its canvas is sorted above
// every window already open, so the newest window is drawn and hit on top whichever was built first.
// Windows never sink below `baseOrder`.
class StackedWindow final : public Component {
 public:
  // Windows lie over every canvas the world and the HUD put up.
  static constexpr int kWindowOrder = 30;
  // Makes `window` a stacked window on a canvas of its own (once).
  static StackedWindow* Lift(GameObject* window, int baseOrder = kWindowOrder);

  int baseOrder = kWindowOrder;
  // The canvas order it took when it last opened.
  int order() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Canvas* OwnCanvas();
};

}  // namespace engine
