/*
 * Resolves a canvas's scale, order and camera, and converts points between screen and world. Most
 * queries climb through ParentCanvas to the topmost canvas, whose render mode, scale and camera
 * then answer for the whole tree. DriveRect lays a root screen-space canvas over the screen from
 * ScreenSize and scaleFactor, and skips the writes when its comparisons already hold. The parent,
 * the own rectangle and the computed scale are kept between calls.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// A canvas coming or going can change which one is nearest for objects below it, so both bump the
// structure that kept searches such as parentCanvas_ rely on.
Canvas::Canvas() { RectTransform::BumpStructure(); }
Canvas::~Canvas() { RectTransform::BumpStructure(); }

void Canvas::Awake() {
  RectTransform::Ensure(gameObject());
  UiSystem::Get().canvases.Add(gameObject(), this);  // laid out every frame from now on
}

void Canvas::OnDestroy() {
  if (UiSystem* ui = UiSystem::Find()) ui->canvases.Remove(gameObject(), this);
}

void Canvas::SetReferenceResolution(Vector2 r) {
  // At least 1 per axis, because ScreenScale divides by both: (0, 720) becomes (1, 720).
  referenceResolution_ = Vector2(std::max(r.x, 1.f), std::max(r.y, 1.f));
}

void Canvas::SetMatchWidthOrHeight(float m) { match_ = math::Clamp01(m); }

void Canvas::SetWorldCamera(Camera* camera) { worldCamera_ = camera; }

// The floor also catches zero and negatives, so DriveRect can divide the screen size by the
// factor.
void Canvas::SetScaleFactor(float f) { scaleFactor_ = f > 0.0001f ? f : 0.0001f; }

const Canvas* Canvas::ParentCanvas() const {
  return parentCanvas_.Get([this]() -> const Canvas* {
    // Starts at the parent so that this canvas is not its own answer.
    Transform* p = transform()->parent();
    return p ? p->gameObject()->GetComponentInParent<Canvas>() : nullptr;
  });
}

bool Canvas::isRootCanvas() const { return !ParentCanvas(); }

Canvas* Canvas::rootCanvas() const {
  const Canvas* root = this;
  while (const Canvas* above = root->ParentCanvas()) root = above;
  return const_cast<Canvas*>(root);
}

float Canvas::scaleFactor() const {
  const Canvas* root = rootCanvas();
  // A nested canvas takes the root's scale; its own mode and factor are ignored.
  if (root != this) return root->scaleFactor();
  if (renderMode_ == RenderMode::WorldSpace) return 1;
  if (scaleMode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
  Vector2 screen = ScreenSize();
  ScaledFor& kept = scaledFor_;
  // Comparing the inputs here means no setter has to clear the kept factor.
  if (kept.screen == screen && kept.reference == referenceResolution_ && kept.match == match_ && kept.expand == expand_)
    return kept.factor;
  kept = {screen, referenceResolution_, match_, expand_, ScreenScale(screen)};
  return kept.factor;
}

float Canvas::ScreenScale(Vector2 screen) const {
  // 1600 x 1200 over 1280 x 720 gives min(1.25, 1.67) = 1.25.
  if (expand_) return std::min(screen.x / referenceResolution_.x, screen.y / referenceResolution_.y);
  float logWidth = std::log2(screen.x / referenceResolution_.x);
  float logHeight = std::log2(screen.y / referenceResolution_.y);
  // 2560 x 720 over 1280 x 720 has logs 1 and 0, so match 0 gives 2, match 1 gives 1 and match 0.5
  // gives about 1.41.
  return std::exp2(logWidth + (logHeight - logWidth) * match_);
}

int Canvas::effectiveSortingOrder() const {
  // The climb ends at the nearest canvas that overrides sorting, or at the root, so ParentCanvas
  // is not null below.
  if (isRootCanvas() || overrideSorting_) return sortingOrder_;
  return ParentCanvas()->effectiveSortingOrder();
}

Vector2 Canvas::size() const {
  auto* rt = RectTransform::Of(gameObject());
  return rt ? rt->rect().size() : Vector2(0);
}

void Canvas::DriveRect() {
  if (driving_ || renderMode_ == RenderMode::WorldSpace || !isRootCanvas()) return;
  auto* rt = ownRect_.Get([this] { return RectTransform::Of(gameObject()); });
  if (!rt) return;
  Vector2 screen = ScreenSize();
  float s = scaleFactor();
  Vector3 center(screen.x * 0.5f, screen.y * 0.5f, 0);
  // Under a parent this test fails, so the setters run on each call.
  if (transform()->localPosition() == center && !transform()->parent() &&
      transform()->localScale() == Vector3(s, s, 1) && rt->sizeDelta() == screen / s && rt->anchorMax() == Vector2(0) &&
      rt->pivot() == Vector2(0.5f))
    return;         // already over the screen: the common case, asked on every query of a widget
  driving_ = true;  // the setters below sync, which would come back here
  transform()->SetPosition(center);
  transform()->SetRotation(math::Identity());
  transform()->SetLocalScale({s, s, 1});
  rt->SetAnchors(Vector2(0), Vector2(0));
  rt->SetPivot(Vector2(0.5f));
  // For 1920 x 1080 at scale 1.5 this is 1280 x 720 units, which the scale stretches back over the
  // screen.
  rt->SetSizeDelta(screen / s);
  driving_ = false;
}

std::optional<Vector3> Canvas::ScreenToWorld(Vector2 screen, const RectTransform& onPlaneOf) const {
  if (isScreenSpace()) return Vector3(screen, 0);
  const Canvas* root = rootCanvas();
  Camera* camera = root->worldCamera_.Get();
  if (!camera) return std::nullopt;
  Ray ray = camera->ScreenPointToRay(Vector3(screen, 0));
  Vector3 origin = ray.origin, direction = ray.direction;
  Vector3 normal = onPlaneOf.transform()->forward();
  float along = glm::dot(direction, normal);
  // The ray runs parallel to the plane, and the division below would blow up.
  if (std::fabs(along) < 1e-6f) return std::nullopt;
  float t = glm::dot(onPlaneOf.transform()->position() - origin, normal) / along;
  // The plane lies behind the ray's origin.
  if (t < 0) return std::nullopt;
  return origin + direction * t;
}

std::optional<Vector2> Canvas::WorldToScreen(const Vector3& world) const {
  if (isScreenSpace()) return Vector2(world);
  const Canvas* root = rootCanvas();
  Camera* camera = root->worldCamera_.Get();
  if (!camera) return std::nullopt;
  Vector3 screen = camera->WorldToScreenPoint(world);
  if (screen.z <= 0) return std::nullopt;  // behind the camera
  return Vector2(screen);
}

Vector2 Canvas::ScreenSize() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

void Canvas::SetScreenSize(Vector2 pixels) { Screen::SetSize(static_cast<int>(pixels.x), static_cast<int>(pixels.y)); }

}  // namespace engine
