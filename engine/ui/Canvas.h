#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/KeptSearch.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Camera;
class RectTransform;

// The root of a UI tree. A screen-space canvas covers the screen: its world space is screen pixels
// (origin bottom-left, y up) and, scaling with the screen, its own units follow a reference resolution
// (1280 x 720 by default) matched by width, height or between. A world-space canvas is placed by its
// Transform and takes pointer events only through its world camera. Canvases with a higher sorting order
// are drawn over and hit before lower ones; screen-space canvases lie over world-space ones. A canvas
// nested in another shares its order unless it overrides sorting.
class Canvas final : public Component {
 public:
  Canvas();
  ~Canvas() override;

  enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode m) { renderMode_ = m; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool v) { overrideSorting_ = v; }

  ScaleMode scaleMode() const { return scaleMode_; }
  void SetScaleMode(ScaleMode m) { scaleMode_ = m; }
  Vector2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vector2 r);
  // 0 matches the width, 1 the height, between blends them logarithmically.
  float matchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float m);
  // Expand scales so the whole reference resolution fits on any screen shape (the smaller of the width's
  // and the height's scale): what is laid out for 1280 x 720 stays on a 4:3 tablet and a 20:9 phone, with
  // room to spare along the longer side. Otherwise the match above applies.
  bool expand() const { return expand_; }
  void SetExpand(bool v) { expand_ = v; }
  // Canvas units per screen pixel's inverse: 2 means one canvas unit spans two pixels.
  float scaleFactor() const;
  void SetScaleFactor(float f);  // used in constant pixel size mode

  // The camera a world-space canvas is seen through, for pointer events.
  Camera* worldCamera() const { return worldCamera_.Get(); }
  void SetWorldCamera(Camera* camera);

  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  bool isScreenSpace() const { return rootCanvas()->renderMode_ != RenderMode::WorldSpace; }
  // The order this canvas is drawn and hit in.
  int effectiveSortingOrder() const;
  // Size in canvas units.
  Vector2 size() const;

  // Screen <-> world for widgets of this canvas. For a world-space canvas the screen point is cast onto the
  // plane of `onPlaneOf`; none without a camera or when the ray misses the plane.
  std::optional<Vector3> ScreenToWorld(Vector2 screen, const RectTransform& onPlaneOf) const;
  std::optional<Vector2> WorldToScreen(const Vector3& world) const;

  // The screen in pixels (engine::Screen: the window face sets it, 1280 x 720 headless).
  static Vector2 ScreenSize();
  static void SetScreenSize(Vector2 pixels);

  // A root screen-space canvas places its rectangle over the screen; RectTransform calls this when syncing.
  void DriveRect();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution_{1280, 720};
  float match_ = 0;
  bool expand_ = false;
  float scaleFactor_ = 1;
  Ref<Camera> worldCamera_;
  bool driving_ = false;
  // The nearest canvas above this one, asked on nearly every query of a widget: kept while the objects'
  // structure holds.
  const Canvas* ParentCanvas() const;
  float ScreenScale(Vector2 screen) const;
  KeptSearch<const Canvas*> parentCanvas_;
  // This canvas's own rectangle, which DriveRect looks at on every query of a widget below it.
  KeptSearch<RectTransform*> ownRect_;
  // The screen-scaled factor as last worked out, with what it was worked out from (two logarithms and a
  // power each time otherwise, and DriveRect asks for it on every query of a widget).
  struct ScaledFor {
    Vector2 screen{-1}, reference{0};
    float match = -1;
    bool expand = false;
    float factor = 1;
  };
  mutable ScaledFor scaledFor_;
};

}  // namespace engine
