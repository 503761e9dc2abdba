/*
 * Manages a renderer's first material slot and its registration with the render system. ownsFirst_
 * records whether that slot may be edited without affecting other users.
 */
#include "engine/render/Renderer.h"

#include "engine/render/RenderSystem.h"

namespace engine {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  if (materials_.empty())
    materials_.push_back(std::move(m));
  else
    materials_[0] = std::move(m);
  ownsFirst_ = false;
}

// Copies a shared material once; later calls return the same copy until a shared one is set again.
Material* Renderer::material() {
  if (materials_.empty())
    materials_.push_back(std::make_shared<Material>());
  else if (!ownsFirst_ && materials_[0])
    materials_[0] = std::make_shared<Material>(*materials_[0]);
  else if (!materials_[0])
    materials_[0] = std::make_shared<Material>();
  ownsFirst_ = true;
  return materials_[0].get();
}

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
  SetSharedMaterial(std::move(m));
  // Marked as owned, so material() returns this very object, not a copy.
  ownsFirst_ = true;
}

void Renderer::OnEnable() { RenderSystem::Get().Add(this); }

// Uses Find so that disabling during shutdown does not create a render system.
void Renderer::OnDisable() {
  if (auto* rs = RenderSystem::Find()) rs->Remove(this);
}

}  // namespace engine
