/*
 * Tracks cameras and renderers by plain pointer and compares them once a frame to find which
 * renderers came into or went out of view. UpdateVisibility stores the cameras' views, tests each
 * renderer against them and only then calls the components' handlers, because handlers may change
 * the very lists being walked. The stored views also answer InAView until the next check. Drawing
 * itself is passed to the back end, which is never null.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {

// Does nothing for a camera without a target. The pixels are filled before the render is counted,
// so a reader that sees a new count finds the new contents.
void NullRenderBackend::RenderCamera(Camera& camera, const std::vector<Renderer*>&) {
  if (const auto& target = camera.targetTexture()) {
    target->FillPixels(camera.backgroundColor());
    target->MarkRendered();
  }
}

RenderSystem::RenderSystem() : backend_(std::make_unique<NullRenderBackend>()) {}

RenderSystem& RenderSystem::Get() { return Engine::Get().System<RenderSystem>(); }

// Unlike Get, creates nothing and returns null when no engine is running, so callers must test the
// result.
RenderSystem* RenderSystem::Find() {
  Engine* e = Engine::Current();
  return e ? e->FindSystem<RenderSystem>() : nullptr;
}

// Null puts the null back end in place, which lets Render and backend() dereference the pointer
// without a test.
void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

// Adding the same camera twice keeps one entry.
void RenderSystem::Add(Camera* c) {
  if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.push_back(c);
}

void RenderSystem::Remove(Camera* c) {
  cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), c), cameras_.end());
}

void RenderSystem::Add(Renderer* r) {
  if (std::find(renderers_.begin(), renderers_.end(), r) == renderers_.end()) renderers_.push_back(r);
}

void RenderSystem::Remove(Renderer* r) {
  renderers_.erase(std::remove(renderers_.begin(), renderers_.end(), r), renderers_.end());
  // The renderer leaves the list here, so the next check would not notice that it went out of
  // sight. Its object is queued for the notification instead, and clearing the flag makes a later
  // Add start from hidden.
  if (r->visible_) {
    r->visible_ = false;
    hidden_.emplace_back(r->gameObject());
  }
}

// Tests layers first because bounds() can be costly; a particle system walks all its particles for
// it. The layer is tested again per camera, since the one that sees the box must also draw the
// layer.
bool RenderSystem::SeenByAnyCamera(const Renderer& r, const std::vector<CameraView>& views) {
  int layer = r.gameObject()->layer();
  bool anyLayer = false;
  for (const CameraView& v : views) anyLayer = anyLayer || Camera::MaskSees(v.cullingMask, layer);
  if (!anyLayer) return false;
  Bounds b = r.bounds();
  for (const CameraView& v : views)
    if (Camera::MaskSees(v.cullingMask, layer) && Camera::Intersects(v.planes, b)) return true;
  return false;
}

bool RenderSystem::InAView(const Bounds& box, int layer) const {
  for (const CameraView& v : views_)
    if (Camera::MaskSees(v.cullingMask, layer) && Camera::Intersects(v.planes, box)) return true;
  return false;
}

void RenderSystem::Notify(GameObject* object, bool visible) {
  // The list is copied: a handler may add or remove components.
  std::vector<Component*> targets;
  for (const auto& c : object->components()) targets.push_back(c.get());
  for (Component* c : targets) {
    // Asked just before each call, so a component that an earlier handler disabled is passed over.
    if (!c->isActiveAndEnabled()) continue;
    if (visible)
      c->OnBecameVisible();
    else
      c->OnBecameInvisible();
  }
}

void RenderSystem::UpdateVisibility() {
  // Taken out of the member first, so a renderer removed by a handler below is queued for the next
  // check and does not alter the list being walked.
  std::vector<Ref<GameObject>> hidden = std::move(hidden_);
  hidden_.clear();
  for (const Ref<GameObject>& o : hidden)
    if (o && o->activeInHierarchy() && !o->IsBeingDestroyed()) Notify(o.Get(), false);

  // Refers to the member, so the views gathered here stay available to InAView. Cameras with no
  // pixel area are left out.
  std::vector<CameraView>& views = views_;
  views.clear();
  for (Camera* c : cameras_)
    if (c->pixelWidth() > 0 && c->pixelHeight() > 0) views.push_back({c->cullingMask(), c->FrustumPlanes()});
  // Changes are collected and sent after the loop, as a handler that adds or removes a renderer
  // would upset the indexing. They are held as Refs and tested again before use, because an
  // earlier handler may have affected them.
  std::vector<std::pair<Ref<Renderer>, bool>> changes;
  // The renderers, their objects and transforms lie all over memory: each is asked for a few renderers ahead
  // of the one tested, so that their loads overlap instead of each waiting in turn.
  constexpr size_t kAhead = 8;
  const size_t count = renderers_.size();
  for (size_t i = 0; i < count; ++i) {
    // Three stages follow the chain of pointers: at i = 0 they request renderer 16, the object of
    // renderer 8 and the transform of renderer 4. Each stage reads through what an earlier one
    // requested, so the distances must keep this order.
    if (i + 2 * kAhead < count) __builtin_prefetch(renderers_[i + 2 * kAhead]);
    if (i + kAhead < count) {
      const GameObject* ahead = renderers_[i + kAhead]->gameObject();
      __builtin_prefetch(ahead);
      __builtin_prefetch(reinterpret_cast<const char*>(ahead) + 64);
    }
    if (i + kAhead / 2 < count) __builtin_prefetch(renderers_[i + kAhead / 2]->gameObject()->transform());
    Renderer* r = renderers_[i];
    bool seen = !views.empty() && SeenByAnyCamera(*r, views);
    if (seen != r->visible_) {
      r->visible_ = seen;
      changes.emplace_back(r, seen);
    }
  }
  for (auto& [r, seen] : changes)
    if (r && r->gameObject()->activeInHierarchy()) Notify(r->gameObject(), seen);
}

void RenderSystem::AfterLateUpdate() { UpdateVisibility(); }

void RenderSystem::Render() { backend_->RenderFrame(Camera::allCameras(), renderers_); }

void RenderSystem::RenderCameraNow(Camera& camera) { backend_->RenderCamera(camera, renderers_); }

}  // namespace engine
