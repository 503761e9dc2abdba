/*
 * Computes a UI rectangle from its parent's rectangle, anchors, pivot and size delta, and keeps
 * the Transform's local position matched to it. Sizes come down the parent chain through rect(),
 * while Sync settles position in either direction: an outside move becomes a new anchored
 * position, and a parent or anchor change rewrites the Transform. Setters sync, change their
 * fields, then sync again. World and screen queries go through the Transform's matrix, and parent
 * and canvas lookups are cached against one global stamp.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
std::uint64_t& Structure() {
  // Starts at 1 while each cacheStamp_ starts at 0, so the first RefreshCache always does the
  // lookup.
  static std::uint64_t stamp = 1;
  return stamp;
}
}  // namespace

std::uint64_t RectTransform::StructureStamp() { return Structure(); }
void RectTransform::BumpStructure() { ++Structure(); }

// Creating or destroying any rectangle outdates every cached parent pointer.
RectTransform::RectTransform() { BumpStructure(); }
RectTransform::~RectTransform() { BumpStructure(); }

void RectTransform::Awake() { UiSystem::Get().rects.Add(gameObject(), this); }

void RectTransform::OnDestroy() {
  if (UiSystem* ui = UiSystem::Find()) ui->rects.Remove(gameObject(), this);
}

RectTransform* RectTransform::Ensure(GameObject* object) {
  if (auto* rt = Of(object)) return rt;
  return object->AddComponent<RectTransform>();
}

RectTransform* RectTransform::Of(const GameObject* object) {
  if (UiSystem* ui = UiSystem::Find())
    if (auto* list = ui->rects.On(object)) return list->front();
  // Covers an object that has the component but is not listed with the UI system.
  return object->GetComponent<RectTransform>();
}

void RectTransform::RefreshCache() const {
  const Transform* p = transform()->parent();
  // The parent is compared too, so a re-parent is noticed even when the stamp has not moved.
  if (cacheStamp_ == Structure() && cachedParent_ == p) return;
  cachedParent_ = p;
  cachedParentRect_ = p ? Of(p->gameObject()) : nullptr;
  cachedCanvasHere_ = gameObject()->GetComponent<Canvas>();
  cacheStamp_ = Structure();
}

RectTransform* RectTransform::parentRect() const {
  RefreshCache();
  return cachedParentRect_;
}

const std::vector<HorizontalOrVerticalLayoutGroup*>* RectTransform::LayoutGroupsHere() const {
  return layoutGroupsHere_.Get([this]() -> const std::vector<HorizontalOrVerticalLayoutGroup*>* {
    UiSystem* ui = UiSystem::Find();
    return ui ? ui->layoutGroups.On(gameObject()) : nullptr;
  });
}

Canvas* RectTransform::canvas() const {
  return canvas_.Get([this] { return gameObject()->GetComponentInParent<Canvas>(); });
}

Vector2 RectTransform::AnchorReference(const RectTransform* parent) const {
  UiRect pr = parent->rect();
  // For a parent spanning -100 to 100, anchors 0 to 0.5 and pivot 0.5 give fraction 0.25, so the
  // reference is -50.
  Vector2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return pr.min() + anchor * pr.size();
}

void RectTransform::Sync() const {
  RefreshCache();
  // The canvas may place this Transform, so it runs before the local position is read.
  if (Canvas* c = cachedCanvasHere_) c->DriveRect();
  Transform* t = transform();
  Vector3 local = t->localPosition();
  const RectTransform* parent = parentRect();
  if (!parent) {
    // A root rectangle is placed by its Transform (a world-space canvas, or a screen canvas it drives).
    anchoredPosition_ = Vector2(local);
    writtenLocal_ = local, writtenParent_ = t->parent(), synced_ = true;
    return;
  }
  // The parent's own position does not matter here, only its rectangle: no need to sync it first.
  Vector2 ref = AnchorReference(parent);
  // A position or parent other than the one last written means outside code moved the object, so
  // the anchored position is taken from it. With reference -50 and anchored 10, local is -40; a
  // move to -30 makes anchored 20. If instead the reference shifts to -60, anchored stays 10 and
  // local becomes -50. Before the first sync the anchored position wins.
  if (synced_ && (local != writtenLocal_ || t->parent() != writtenParent_)) anchoredPosition_ = Vector2(local) - ref;
  Vector3 want(ref + anchoredPosition_, local.z);
  if (want != local) t->SetLocalPosition(want);
  writtenLocal_ = want, writtenParent_ = t->parent(), synced_ = true;
}

void RectTransform::Changed() { Sync(); }

Vector2 RectTransform::anchoredPosition() const {
  Sync();
  return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  Sync();
  // Sync reads a root's anchored position back from the Transform, so the value must be written
  // there or it would be lost.
  if (!parentRect()) {
    Vector3 local = transform()->localPosition();
    transform()->SetLocalPosition({v.x, v.y, local.z});
  }
  anchoredPosition_ = v;
  Changed();
}

void RectTransform::SetAnchorMin(Vector2 v) {
  // Takes in any outside move against the old anchors; after the change the reference point
  // differs and the move would be misread. The other setters sync first for the same reason.
  Sync();
  anchorMin_ = v;
  Changed();
}

void RectTransform::SetAnchorMax(Vector2 v) {
  Sync();
  anchorMax_ = v;
  Changed();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  Sync();
  anchorMin_ = min, anchorMax_ = max;
  Changed();
}

void RectTransform::SetPivot(Vector2 v) {
  Sync();
  pivot_ = v;
  Changed();
}

void RectTransform::SetSizeDelta(Vector2 v) {
  Sync();
  sizeDelta_ = v;
  Changed();
}

Vector3 RectTransform::localScale() const { return transform()->localScale(); }
void RectTransform::SetLocalScale(const Vector3& s) { transform()->SetLocalScale(s); }

UiRect RectTransform::rect() const {
  // Called first because it also refreshes cachedCanvasHere_.
  const RectTransform* parent = parentRect();
  if (Canvas* c = cachedCanvasHere_) c->DriveRect();  // a screen canvas's size follows the screen
  Vector2 parentSize = parent ? parent->rect().size() : Vector2(0);
  // Parent width 200, anchors 0 to 1 and delta -20 give 180; with pivot 0.5 the rectangle runs
  // from -90 to 90.
  Vector2 size = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int i = axis == Axis::Horizontal ? 0 : 1;
  const RectTransform* parent = parentRect();
  float parentSize = parent ? parent->rect().size()[i] : 0.f;
  Vector2 delta = sizeDelta_;
  // The reverse of rect(): size 120 in a parent of 200 with an anchor span of 0.5 needs a delta of
  // 20.
  delta[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  Sync();
  int i = (edge == Edge::Left || edge == Edge::Right) ? 0 : 1;
  bool fromEnd = edge == Edge::Right || edge == Edge::Top;
  float anchor = fromEnd ? 1.f : 0.f;
  // With both anchors on one edge the span is zero, so the size delta is the whole size.
  anchorMin_[i] = anchor, anchorMax_[i] = anchor;
  sizeDelta_[i] = size;
  // The position is that of the pivot: inset 10, size 40 and pivot 0.5 give 30 from the left, or
  // -30 from the top.
  float pos = fromEnd ? -inset - size * (1 - pivot_[i]) : inset + size * pivot_[i];
  anchoredPosition_[i] = pos;
  Changed();
}

void RectTransform::Stretch() {
  Sync();
  anchorMin_ = Vector2(0), anchorMax_ = Vector2(1), pivot_ = Vector2(0.5f);
  sizeDelta_ = Vector2(0), anchoredPosition_ = Vector2(0);
  Changed();
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  Sync();
  UiRect r = rect();
  Matrix4 m = transform()->localToWorldMatrix();
  auto at = [&](float x, float y) { return Vector3(m * Vector4(x, y, 0, 1)); };
  // WorldCenter relies on corners 0 and 2 being opposite.
  return {at(r.xMin(), r.yMin()), at(r.xMin(), r.yMax()), at(r.xMax(), r.yMax()), at(r.xMax(), r.yMin())};
}

UiRect RectTransform::WorldRect() const {
  auto c = GetWorldCorners();
  Vector2 lo(c[0]), hi(c[0]);
  // A rotated rectangle gets the larger upright box around it; z is ignored.
  for (auto& p : c) lo = glm::min(lo, Vector2(p)), hi = glm::max(hi, Vector2(p));
  return UiRect::MinMax(lo, hi);
}

float RectTransform::ScaleInCanvas() const {
  const UiRect local = rect();
  const UiRect onScreen = WorldRect();
  Canvas* c = canvas();
  const float canvasScale = c ? c->rootCanvas()->scaleFactor() : 1.f;
  // Local height 50 drawn 150 high at canvas scale 2 gives 1.5. Width serves only when the height
  // is zero, and an empty rectangle counts as 1.
  if (local.height > 0) return onScreen.height / (local.height * canvasScale);
  if (local.width > 0) return onScreen.width / (local.width * canvasScale);
  return 1;
}

Vector3 RectTransform::WorldCenter() const {
  auto c = GetWorldCorners();
  return (c[0] + c[2]) * 0.5f;
}

std::optional<Vector2> RectTransform::WorldToLocal(const Vector3& world) const {
  Sync();
  Matrix4 m = transform()->localToWorldMatrix();
  // A z scale of 0 makes the full matrix impossible to invert though x and y may still be
  // solvable, so that case goes on below.
  if (std::fabs(glm::determinant(m)) > 1e-12f) return Vector2(glm::inverse(m) * Vector4(world, 1));
  // Flat in z only: solve the x/y rows of the affine map for (u, v) on the rectangle's plane.
  float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
  float det = a * d - b * c;
  if (std::fabs(det) < 1e-9f) return std::nullopt;
  float px = world.x - m[3][0], py = world.y - m[3][1];
  // With scale (2, 3) and offset (10, 0), world (30, 6) gives px 20, py 6 and det 6, so local (10,
  // 2).
  return Vector2((d * px - b * py) / det, (a * py - c * px) / det);
}

std::optional<Vector2> RectTransform::ScreenToLocal(Vector2 screen) const {
  Canvas* c = canvas();
  if (!c) return std::nullopt;
  // The canvas needs this rectangle to turn the screen point into a world point, and may find
  // none.
  std::optional<Vector3> world = c->ScreenToWorld(screen, *this);
  if (!world) return std::nullopt;
  return WorldToLocal(*world);
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
  std::optional<Vector2> local = ScreenToLocal(screen);
  // Tested in local space, so rotation and scale are accounted for; a point with no local position
  // is a miss.
  return local && rect().Contains(*local);
}

}  // namespace engine
