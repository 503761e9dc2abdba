#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/UiTypes.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

// A scroll view: dragging moves `content` inside `viewport` (its own rectangle when none is set) along the
// allowed axes. Clamped movement keeps the content covering the viewport; an axis on which the content is
// no larger than the viewport does not scroll. Put a RectMask2D on the viewport to clip what lies outside.
// The normalized position is 0..1 per axis (0 = left / bottom edge of the content in view).
// A drag that starts on a button inside the view scrolls and cancels the button's click.
class ScrollRect final : public Component,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Clamped };

  UIEvent<Vector2> onValueChanged;

  RectTransform* content() const { return content_.Get(); }
  void SetContent(RectTransform* c) { content_ = c; }
  RectTransform* viewport() const;
  void SetViewport(RectTransform* v) { viewport_ = v; }
  bool horizontal() const { return horizontal_; }
  void SetHorizontal(bool v) { horizontal_ = v; }
  bool vertical() const { return vertical_; }
  void SetVertical(bool v) { vertical_ = v; }
  MovementType movementType() const { return movementType_; }
  void SetMovementType(MovementType m) { movementType_ = m; }

  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 n);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float v);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float v);

  void OnInitializePotentialDrag(PointerEventData& eventData) override {}
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

 private:
  // Content bounds in viewport space.
  UiRect ContentBounds() const;
  // Moves the content by a viewport-space offset.
  void MoveContent(Vector2 viewportDelta);
  void Clamp();

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movementType_ = MovementType::Clamped;
  bool dragging_ = false;
  Vector2 pointerStart_{0};     // viewport space
  Vector2 contentStartMin_{0};  // content bounds min, viewport space
};

}  // namespace engine
