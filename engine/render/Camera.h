#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/RenderTexture.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A rectangle in normalized (0..1) or pixel units, origin bottom-left.
struct Rect {
  float x = 0, y = 0, width = 1, height = 1;
  bool operator==(const Rect&) const = default;
};

struct Ray {
  Vector3 origin{0};
  Vector3 direction{0, 0, 1};
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A view of the world. It looks along its transform's +Z with +Y up. Screen points are pixels of its target
// (the screen or its target texture) from the bottom-left of its viewport rectangle, with z the distance in
// front of the camera along its forward axis.
class Camera : public Component {
 public:
  static constexpr std::uint32_t kEverything = 0xFFFFFFFFu;

  // The first enabled camera on an active object tagged "MainCamera", or none.
  static Camera* main();
  // Enabled cameras on active objects, by depth (lower draws first), then creation order.
  static std::vector<Camera*> allCameras();

  float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
  void SetFieldOfView(float degrees);
  bool orthographic() const { return orthographic_; }
  void SetOrthographic(bool o) { orthographic_ = o; }
  float orthographicSize() const { return orthographicSize_; }  // half the view's height in world units
  void SetOrthographicSize(float s) { orthographicSize_ = s; }
  float nearClipPlane() const { return near_; }
  void SetNearClipPlane(float d) { near_ = d; }
  float farClipPlane() const { return far_; }
  void SetFarClipPlane(float d) { far_ = d; }
  Rect rect() const { return rect_; }
  void SetRect(const Rect& r) { rect_ = r; }
  std::uint32_t cullingMask() const { return cullingMask_; }
  void SetCullingMask(std::uint32_t mask) { cullingMask_ = mask; }
  CameraClearFlags clearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags f) { clearFlags_ = f; }
  Color backgroundColor() const { return background_; }
  void SetBackgroundColor(const Color& c) { background_ = c; }
  float depth() const { return depth_; }
  void SetDepth(float d) { depth_ = d; }
  const std::shared_ptr<RenderTexture>& targetTexture() const { return target_; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> t) { target_ = std::move(t); }

  // Size of the viewport in pixels of the target.
  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  // View (world -> camera, camera looks down its -Z as OpenGL expects) and OpenGL-style projection.
  Matrix4 worldToCameraMatrix() const;
  Matrix4 projectionMatrix() const;
  Matrix4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  Ray ViewportPointToRay(const Vector3& viewport) const;
  Ray ScreenPointToRay(const Vector3& screen) const;

  // Whether a world box lies at least partly inside the view volume.
  bool IsInFrustum(const Bounds& worldBounds) const { return Intersects(FrustumPlanes(), worldBounds); }
  // The six planes of the view volume (inside where dot(n, p) + w >= 0), for testing many boxes.
  using Planes = std::array<Vector4, 6>;
  Planes FrustumPlanes() const;
  static bool Intersects(const Planes& planes, const Bounds& worldBounds);
  bool SeesLayer(int layer) const { return MaskSees(cullingMask_, layer); }
  static bool MaskSees(std::uint32_t cullingMask, int layer) {
    return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u;
  }

  // Renders this camera once now, even when it is disabled (portraits). With a target texture, its pixels
  // are read back afterwards.
  void Render();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float fieldOfView_ = 60;
  bool orthographic_ = false;
  float orthographicSize_ = 5;
  float near_ = 0.3f, far_ = 1000;
  Rect rect_{};
  std::uint32_t cullingMask_ = kEverything;
  CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
  Color background_{0.19f, 0.3f, 0.47f, 0};
  float depth_ = 0;
  std::shared_ptr<RenderTexture> target_;
};

}  // namespace engine
