#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/KeptSearch.h"
#include "engine/core/Math.h"
#include "engine/core/UiTypes.h"

namespace engine {

class Canvas;
class HorizontalOrVerticalLayoutGroup;

// The rectangle of a UI object, laid out inside its parent's rectangle. It lives beside the object's
// Transform: parenting, rotation and local scale are the Transform's; this adds anchors (fractions of the
// parent rectangle), a pivot (fraction of its own), the anchored position (pivot relative to the anchors)
// and the size delta (size beyond the anchors' span).
//
// The Transform's local position is kept equal to "anchor reference point + anchored position", so game
// code may move a UI object through its Transform (position, SetParent keeping the world position) and the
// anchored position follows; a parent that changes size moves its children by their anchors instead.
// Under a screen-space canvas, world space is screen pixels (origin bottom-left).
class RectTransform final : public Component {
 public:
  enum class Axis { Horizontal, Vertical };
  enum class Edge { Left, Right, Top, Bottom };

  RectTransform();
  ~RectTransform() override;

  // The RectTransform of an object, added when it has none.
  static RectTransform* Ensure(GameObject* object);
  // The RectTransform of an object, or null.
  static RectTransform* Of(const GameObject* object);
  // Counts additions and removals of rectangles and canvases anywhere; cached lookups check it.
  static std::uint64_t StructureStamp();
  static void BumpStructure();

  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 v);
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 v);
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 v);
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 v);
  Vector3 localScale() const;
  void SetLocalScale(const Vector3& s);

  // Sets the size along an axis keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors to one edge of the parent, `inset` from it, with the given size (what layout groups do).
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
  // Fills the parent rectangle (anchors 0..1, no size delta, centred).
  void Stretch();

  // Its rectangle in its own local space (the pivot is the origin).
  UiRect rect() const;
  // Corners in world space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetWorldCorners() const;
  // Axis-aligned bounds of the world corners (screen pixels under a screen-space canvas).
  UiRect WorldRect() const;
  // How much this rectangle's own scale and its parents' shrink or grow it within its canvas (a button
  // growing in, a pulsing label): 1 at rest, 0 when scaled to nothing.
  float ScaleInCanvas() const;
  Vector3 WorldCenter() const;
  // A world point (on the UI plane) in this rectangle's local space; none when the rectangle is flattened
  // to nothing (scale 0), which no point can hit.
  std::optional<Vector2> WorldToLocal(const Vector3& world) const;
  // A screen point in local space through the canvas (its camera for a world-space canvas).
  std::optional<Vector2> ScreenToLocal(Vector2 screen) const;
  bool ContainsScreenPoint(Vector2 screen) const;

  RectTransform* parentRect() const;
  // The nearest canvas at or above this object.
  Canvas* canvas() const;

  // Brings the Transform and this rectangle into agreement (parents first). Queries call it; the UI
  // system calls it every frame for every canvas.
  void Sync() const;
  // The layout groups on this rectangle's object as the UI system lists them, or null: kept while the
  // objects' structure holds, for the UI system's walk over every rectangle twice a frame.
  const std::vector<HorizontalOrVerticalLayoutGroup*>* LayoutGroupsHere() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Vector2 AnchorReference(const RectTransform* parent) const;
  void Changed();  // after a setter: absorb outside moves first, then write the Transform

  Vector2 anchorMin_{0.5f}, anchorMax_{0.5f}, pivot_{0.5f};
  mutable Vector2 anchoredPosition_{0};
  Vector2 sizeDelta_{100, 100};
  mutable Vector3 writtenLocal_{0};
  mutable const Transform* writtenParent_ = nullptr;
  mutable bool synced_ = false;
  // Lookups that would otherwise search components on every query, valid while the structure stamp holds.
  mutable const Transform* cachedParent_ = nullptr;
  mutable RectTransform* cachedParentRect_ = nullptr;
  mutable Canvas* cachedCanvasHere_ = nullptr;
  mutable std::uint64_t cacheStamp_ = 0;
  void RefreshCache() const;
  KeptSearch<Canvas*> canvas_;  // canvas()
  KeptSearch<const std::vector<HorizontalOrVerticalLayoutGroup*>*> layoutGroupsHere_;
};

}  // namespace engine
