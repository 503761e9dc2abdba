/*
 * Holds a value, places the fill and handle from it through their anchors, and turns pointer
 * positions back into values. Presses and drags go through UpdateDrag and SetNormalizedValue to
 * Set, which limits the value, stops if it is unchanged, and otherwise stores it, updates the
 * visuals and then notifies.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::SetMinValue(float v) {
  minValue_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  maxValue_ = v;
  Set(value_, true);
  // Needed even when Set returns early: a value of 5 stays 5 when the maximum goes from 10 to 20,
  // but its fraction drops from 0.5 to 0.25.
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
  wholeNumbers_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
  fillRect_ = r;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
  handleRect_ = r;
  UpdateVisuals();
}

float Slider::ClampValue(float v) const {
  // The minimum may be the larger of the two, and the clamp needs its bounds in order.
  float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  float c = math::Clamp(v, lo, hi);
  return wholeNumbers_ ? std::round(c) : c;
}

float Slider::normalizedValue() const {
  if (minValue_ == maxValue_) return 0;
  return math::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue_ + (maxValue_ - minValue_) * math::Clamp01(n)); }

void Slider::Set(float v, bool notify) {
  float next = ClampValue(v);
  // Compared after limiting, so asking for more than the maximum while already there raises no
  // event.
  if (next == value_) return;
  value_ = next;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
  int axis = AxisIndex();
  float n = normalizedValue();
  if (RectTransform* fill = fillRect_.Get()) {
    // Starts as the full parent and cuts one side along the axis: n 0.3 gives anchors 0..0.3, or
    // 0.7..1 when reversed.
    Vector2 lo(0), hi(1);
    if (Reversed())
      lo[axis] = 1 - n;
    else
      hi[axis] = n;
    fill->SetAnchors(lo, hi);
  }
  if (RectTransform* handle = handleRect_.Get()) {
    Vector2 lo(0), hi(1);
    // Both anchors meet at one point along the axis, while the handle still spans the parent
    // across it.
    lo[axis] = hi[axis] = Reversed() ? 1 - n : n;
    handle->SetAnchors(lo, hi);
  }
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  if (IsInteractable()) UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
  if (IsInteractable()) UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Slider::UpdateDrag(const PointerEventData& eventData) {
  // The handle moves within its parent (the slide area); without a handle, the fill's parent, else the slider.
  RectTransform* area = nullptr;
  if (RectTransform* h = handleRect_.Get()) area = h->parentRect();
  if (!area)
    if (RectTransform* f = fillRect_.Get()) area = f->parentRect();
  if (!area) area = GetComponent<RectTransform>();
  if (!area) return;
  std::optional<Vector2> local = area->ScreenToLocal(eventData.position);
  if (!local) return;
  UiRect r = area->rect();
  int axis = AxisIndex();
  float span = r.size()[axis];
  if (span <= 0) return;
  // In an area 200 wide with min -100, a local x of 50 gives 150 / 200 = 0.75, or a value fraction
  // of 0.25 when reversed. A pointer beyond either end gives that end.
  float n = math::Clamp01(((*local)[axis] - r.min()[axis]) / span);
  SetNormalizedValue(Reversed() ? 1 - n : n);
}

}  // namespace engine
