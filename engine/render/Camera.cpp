/*
 * Turns a camera's transform, rectangle and lens settings into matrices and uses them to convert
 * points between world, viewport and screen space. Screen conversions pass through viewport space,
 * where the visible area runs from 0 to 1 and z is the distance in front of the camera. The view
 * and projection matrices are built from current state on each call, so a change needs no refresh.
 * OnEnable and OnDisable enter and remove the camera in the RenderSystem, whose list main() and
 * allCameras() read.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {
// Our world's +Z forward becomes OpenGL's -Z.
const Matrix4 kFlipZ = glm::scale(Matrix4(1), Vector3(1, 1, -1));
}  // namespace

// With several tagged cameras the one of lowest depth wins, since allCameras() is sorted.
Camera* Camera::main() {
  for (Camera* c : allCameras())
    if (c->CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  if (auto* rs = RenderSystem::Find()) out = rs->cameras();
  // Stable, so cameras of equal depth keep the order the RenderSystem lists them in.
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
  return out;
}

// The limits stay clear of 0 and 180 degrees, where a perspective projection breaks down.
void Camera::SetFieldOfView(float degrees) { fieldOfView_ = math::Clamp(degrees, 0.01f, 179.f); }

Rect Camera::pixelRect() const {
  float w = target_ ? static_cast<float>(target_->width()) : static_cast<float>(Screen::width());
  float h = target_ ? static_cast<float>(target_->height()) : static_cast<float>(Screen::height());
  float x0 = math::Clamp01(rect_.x), y0 = math::Clamp01(rect_.y);
  // Edges are clamped rather than the size, so only the part on the target counts: x = -0.25 with
  // width 0.5 on 800 pixels leaves 0 to 0.25, or 200 pixels.
  float x1 = math::Clamp01(rect_.x + rect_.width), y1 = math::Clamp01(rect_.y + rect_.height);
  return {x0 * w, y0 * h, std::max(0.f, x1 - x0) * w, std::max(0.f, y1 - y0) * h};
}

int Camera::pixelWidth() const { return static_cast<int>(pixelRect().width + 0.5f); }
int Camera::pixelHeight() const { return static_cast<int>(pixelRect().height + 0.5f); }

float Camera::aspect() const {
  Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1.f;
}

Matrix4 Camera::worldToCameraMatrix() const {
  Transform* t = transform();
  // The transform's scale is left out, so a scaled object does not distort the view.
  Matrix4 world = glm::translate(Matrix4(1), t->position()) * glm::mat4_cast(t->rotation());
  return kFlipZ * glm::inverse(world);
}

Matrix4 Camera::projectionMatrix() const {
  if (orthographic_) {
    // orthographicSize_ is half the visible height: 5 at an aspect of 2 shows 20 by 10 units.
    float h = orthographicSize_, w = h * aspect();
    return glm::ortho(-w, w, -h, h, near_, far_);
  }
  return glm::perspective(glm::radians(fieldOfView_), aspect(), near_, far_);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  Vector4 clip = viewProjectionMatrix() * Vector4(world, 1);
  Vector3 view = Vector3(worldToCameraMatrix() * Vector4(world, 1));
  // Keeps a point in the camera's own plane from dividing by zero. In perspective, w is negative
  // behind the camera and x and y come out mirrored, so callers should check that z is positive.
  float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, -view.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
  // A point at distance v.z in front of the camera: unproject at the near plane and scale along the ray.
  Vector3 ndc{v.x * 2 - 1, v.y * 2 - 1, -1};
  Matrix4 inv = glm::inverse(projectionMatrix());
  Vector4 p = inv * Vector4(ndc, 1);
  Vector3 viewPoint = Vector3(p) / p.w;  // on the near plane, camera space (-Z forward)
  // Orthographic x and y do not change with depth, so only z is set. In perspective the whole
  // point is scaled along its ray: with the near plane at 0.5 and v.z = 10, by 20.
  if (orthographic_)
    viewPoint.z = -v.z;
  else
    viewPoint *= v.z / -viewPoint.z;
  return Vector3(glm::inverse(worldToCameraMatrix()) * Vector4(viewPoint, 1));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
  Rect r = pixelRect();
  return {r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0, s.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
  Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
  Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, near_});
  // A second point one unit deeper gives the direction for both projections; in the orthographic
  // one the rays come out parallel.
  Vector3 farPoint = ViewportToWorldPoint({viewport.x, viewport.y, near_ + 1});
  return {nearPoint, math::Normalized(farPoint - nearPoint)};
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

Camera::Planes Camera::FrustumPlanes() const {
  // Planes of the clip volume from the rows of the view-projection matrix (Gribb & Hartmann).
  Matrix4 m = glm::transpose(viewProjectionMatrix());
  // The order is left, right, bottom, top, near, far. Normals point inwards and are not of unit
  // length, so only the sign of a plane's result is meaningful as it stands.
  return {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
}

bool Camera::Intersects(const Planes& planes, const Bounds& b) {
  for (const Vector4& p : planes) {
    Vector3 n(p);
    // r is the reach of the box along the normal. The box is rejected only when it lies wholly
    // behind one plane, so a box just outside a corner of the frustum may still pass: true means
    // possibly visible.
    float r = glm::dot(b.extents, glm::abs(n));
    if (glm::dot(n, b.center) + p.w + r < 0) return false;
  }
  return true;
}

void Camera::Render() { RenderSystem::Get().RenderCameraNow(*this); }

void Camera::OnEnable() { RenderSystem::Get().Add(this); }

void Camera::OnDisable() {
  // Find can return null, and then there is no list to leave.
  if (auto* rs = RenderSystem::Find()) rs->Remove(this);
}

}  // namespace engine
