#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {

void NullRenderBackend::RenderCamera(Camera& camera, const std::vector<Renderer*>&) {
  if (const auto& target = camera.targetTexture()) {
    target->FillPixels(camera.backgroundColor());
    target->MarkRendered();
  }
}

RenderSystem::RenderSystem() : backend_(std::make_unique<NullRenderBackend>()) {}

RenderSystem& RenderSystem::Get() { return Engine::Get().System<RenderSystem>(); }

RenderSystem* RenderSystem::Find() {
  Engine* e = Engine::Current();
  return e ? e->FindSystem<RenderSystem>() : nullptr;
}

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

void RenderSystem::Add(Camera* c) {
  if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.push_back(c);
}

void RenderSystem::Remove(Camera* c) { cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), c), cameras_.end()); }

void RenderSystem::Add(Renderer* r) {
  if (std::find(renderers_.begin(), renderers_.end(), r) == renderers_.end()) renderers_.push_back(r);
}

void RenderSystem::Remove(Renderer* r) {
  renderers_.erase(std::remove(renderers_.begin(), renderers_.end(), r), renderers_.end());
  if (r->visible_) {
    r->visible_ = false;
    hidden_.emplace_back(r->gameObject());
  }
}

bool RenderSystem::SeenByAnyCamera(const Renderer& r, const std::vector<Camera*>& cams) const {
  Bounds b = r.bounds();
  int layer = r.gameObject()->layer();
  for (Camera* c : cams)
    if (c->SeesLayer(layer) && c->pixelWidth() > 0 && c->pixelHeight() > 0 && c->IsInFrustum(b)) return true;
  return false;
}

void RenderSystem::Notify(GameObject* object, bool visible) {
  // The list is copied: a handler may add or remove components.
  std::vector<Component*> targets;
  for (const auto& c : object->components()) targets.push_back(c.get());
  for (Component* c : targets) {
    if (!c->isActiveAndEnabled()) continue;
    if (visible) c->OnBecameVisible();
    else c->OnBecameInvisible();
  }
}

void RenderSystem::UpdateVisibility() {
  std::vector<Ref<GameObject>> hidden = std::move(hidden_);
  hidden_.clear();
  for (const Ref<GameObject>& o : hidden)
    if (o && o->activeInHierarchy() && !o->IsBeingDestroyed()) Notify(o.Get(), false);

  std::vector<Camera*> cams = cameras_;
  std::vector<std::pair<Ref<Renderer>, bool>> changes;
  for (Renderer* r : renderers_) {
    bool seen = SeenByAnyCamera(*r, cams);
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
