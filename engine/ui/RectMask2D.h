#pragma once
#include "engine/core/Component.h"

namespace engine {

// Clips the graphics below it to its rectangle, for drawing and for pointer presses: a widget scrolled
// out of a scroll view's viewport can be neither seen nor pressed. Clips screen-space canvases.
class RectMask2D : public Component {
 protected:
  void Awake() override;
  void OnDestroy() override;
};

// A mask that also decides whether its own graphic is drawn (a viewport's background). It clips by its
// rectangle, like RectMask2D.
class Mask final : public RectMask2D {
 public:
  bool showMaskGraphic() const { return showMaskGraphic_; }
  void SetShowMaskGraphic(bool v) { showMaskGraphic_ = v; }

 private:
  bool showMaskGraphic_ = true;
};

}  // namespace engine
