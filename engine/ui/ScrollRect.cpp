/*
 * Scrolls by changing the content's anchored position, with the measuring done in the viewport's
 * local space. ContentBounds measures, the setters and drag handlers work out an offset from that,
 * and MoveContent converts the offset and applies it. A drag records the pointer and the content's
 * min corner when it begins, and OnDrag places the content relative to that start before clamping.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* ScrollRect::viewport() const {
  if (RectTransform* v = viewport_.Get()) return v;
  return GetComponent<RectTransform>();
}

UiRect ScrollRect::ContentBounds() const {
  RectTransform* c = content_.Get();
  RectTransform* v = viewport();
  if (!c || !v) return {};
  // Boxes the converted corners, so content that is scaled or rotated against the viewport is
  // still measured by what it covers there. A corner that cannot be converted gives an empty
  // rectangle.
  auto corners = c->GetWorldCorners();
  std::optional<Vector2> lo, hi;
  for (auto& p : corners) {
    std::optional<Vector2> local = v->WorldToLocal(p);
    if (!local) return {};
    lo = lo ? glm::min(*lo, *local) : *local;
    hi = hi ? glm::max(*hi, *local) : *local;
  }
  return UiRect::MinMax(*lo, *hi);
}

void ScrollRect::MoveContent(Vector2 viewportDelta) {
  RectTransform* c = content_.Get();
  RectTransform* v = viewport();
  if (!c || !v || viewportDelta == Vector2(0)) return;
  // Viewport space -> the content parent's space, where its anchored position lives.
  Vector3 worldDelta = Vector3(v->transform()->localToWorldMatrix() * Vector4(viewportDelta, 0, 0));
  Transform* parent = c->transform()->parent();
  Vector2 parentDelta = parent ? Vector2(parent->worldToLocalMatrix() * Vector4(worldDelta, 0)) : Vector2(worldDelta);
  c->SetAnchoredPosition(c->anchoredPosition() + parentDelta);
}

Vector2 ScrollRect::normalizedPosition() const {
  RectTransform* v = viewport();
  if (!v) return Vector2(0);
  UiRect view = v->rect(), content = ContentBounds();
  Vector2 out(0);
  for (int i = 0; i < 2; ++i) {
    float room = content.size()[i] - view.size()[i];
    // With a viewport of 0..100 and content 300 long whose min is -50, room is 200 and the result
    // is 50 / 200 = 0.25. Without room the axis reports 0, which also avoids dividing by zero.
    out[i] = room > 0 ? (view.min()[i] - content.min()[i]) / room : 0.f;
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 n) {
  RectTransform* v = viewport();
  if (!v || !content_) return;
  Vector2 before = normalizedPosition();
  UiRect view = v->rect(), content = ContentBounds();
  Vector2 delta(0);
  for (int i = 0; i < 2; ++i) {
    float room = content.size()[i] - view.size()[i];
    if (room <= 0) continue;
    // The inverse of normalizedPosition: for n 0.25, room 200 and a view min of 0, the content's
    // min belongs at -50.
    float wantedMin = view.min()[i] - n[i] * room;
    delta[i] = wantedMin - content.min()[i];
  }
  MoveContent(delta);
  if (normalizedPosition() != before) onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }

void ScrollRect::Clamp() {
  if (movementType_ != MovementType::Clamped) return;
  RectTransform* v = viewport();
  if (!v) return;
  UiRect view = v->rect(), content = ContentBounds();
  Vector2 delta(0);
  for (int i = 0; i < 2; ++i) {
    float room = content.size()[i] - view.size()[i];
    if (room <= 0) continue;
    // For a viewport of 0..100 and content 300 long, min may lie in -200..0. At -200 the content's
    // far edge meets the viewport's far edge; a min of 20 is pulled back by -20.
    float lo = view.max()[i] - content.size()[i], hi = view.min()[i];  // allowed range of content min
    delta[i] = math::Clamp(content.min()[i], lo, hi) - content.min()[i];
  }
  MoveContent(delta);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  RectTransform* v = viewport();
  std::optional<Vector2> local = v ? v->ScreenToLocal(eventData.position) : std::nullopt;
  if (!local || !content_) return;
  dragging_ = true;
  pointerStart_ = *local;
  contentStartMin_ = ContentBounds().min();
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!dragging_) return;
  RectTransform* v = viewport();
  std::optional<Vector2> local = v ? v->ScreenToLocal(eventData.position) : std::nullopt;
  if (!local) return;
  UiRect view = v->rect();
  UiRect content = ContentBounds();
  Vector2 before = normalizedPosition();
  // Measured from the start of the drag and not from the previous event, so clamping loses
  // nothing: after the pointer overshoots an edge, the content waits until the pointer comes back
  // to where it left off.
  Vector2 wanted = contentStartMin_ + (*local - pointerStart_);
  Vector2 delta = wanted - content.min();
  bool axisAllowed[2] = {horizontal_, vertical_};
  for (int i = 0; i < 2; ++i) {
    bool scrollable = movementType_ == MovementType::Unrestricted || content.size()[i] > view.size()[i];
    if (!axisAllowed[i] || !scrollable) delta[i] = 0;
  }
  MoveContent(delta);
  Clamp();
  // Compared after Clamp, so pushing against an edge without net movement raises no event.
  if (normalizedPosition() != before) onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

}  // namespace engine
