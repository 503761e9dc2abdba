/*
 * Moves or shrinks a widget by the screen insets, computing from the placement it had at the first
 * Apply. Start applies once; LateUpdate then compares the current insets and canvas scale with the
 * ones last applied and calls Apply again when either differs.
 */
#include "engine/ui/SafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void SafeArea::Start() { Apply(); }

void SafeArea::LateUpdate() {
  const Canvas* canvas = RectTransform::Of(gameObject())->canvas();
  const float scale = canvas ? canvas->scaleFactor() : 1;
  if (!(Screen::safeInsets() == applied_) || scale != appliedScale_) Apply();
}

void SafeArea::Apply() {
  RectTransform* rt = RectTransform::Of(gameObject());
  // Captured once only: taking the base from an already shifted rectangle would add the insets
  // again on each change.
  if (!placed_) {
    basePosition_ = rt->anchoredPosition();
    baseSize_ = rt->sizeDelta();
    placed_ = true;
  }
  const Canvas* canvas = rt->canvas();
  appliedScale_ = canvas ? canvas->scaleFactor() : 1;
  applied_ = Screen::safeInsets();
  const float unit = appliedScale_ > 0 ? 1 / appliedScale_ : 1;  // canvas units per pixel
  const float left = applied_.left * unit, right = applied_.right * unit;
  const float top = applied_.top * unit, bottom = applied_.bottom * unit;
  const Vector2 min = rt->anchorMin(), max = rt->anchorMax();
  if (min == Vector2(0, 0) && max == Vector2(1, 1)) {
    // Stretched: each edge comes in by its inset.
    rt->SetSizeDelta(baseSize_ - Vector2(left + right, top + bottom));
    const Vector2 pivot = rt->pivot();
    // The pivot decides how a size change splits between the edges. With left 40, right 0 and
    // pivot.x 0.5, the width loss of 40 draws both edges in by 20, and the shift of +20 leaves the
    // left edge in by 40 and the right where it was.
    rt->SetAnchoredPosition(basePosition_ +
                            Vector2(left * (1 - pivot.x) - right * pivot.x, bottom * (1 - pivot.y) - top * pivot.y));
    return;
  }
  Vector2 shift{0};
  if (max.x <= 0) shift.x += left;
  if (min.x >= 1) shift.x -= right;
  if (min.y >= 1) shift.y -= top;
  if (max.y <= 0) shift.y += bottom;
  rt->SetAnchoredPosition(basePosition_ + shift);
}

}  // namespace engine
