#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"

namespace engine {

// Something drawn: a mesh, a line, particles or text. While any enabled camera whose culling mask takes the
// object's layer has the renderer's bounds in view, it is visible; on each change the components of its
// object get OnBecameVisible / OnBecameInvisible (checked once a frame after LateUpdate).
class Renderer : public Component {
 public:
  bool isVisible() const { return visible_; }
  // World-space box around what is drawn.
  virtual Bounds bounds() const = 0;

  // Shared materials are used as given; material() makes this renderer's own copy on first use, as the
  // game expects when it recolours one object.
  std::shared_ptr<Material> sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
  void SetSharedMaterial(std::shared_ptr<Material> m);
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> m) { materials_ = std::move(m), ownsFirst_ = false; }
  Material* material();
  void SetMaterial(std::shared_ptr<Material> m);

  // How opaque it is drawn, 0..1: 1 as its materials say; below 1 it blends by alpha over what lies behind
  // (a body between the camera and the player is drawn see-through rather than hiding the player).
  float fade() const { return fade_; }
  void SetFade(float fade) { fade_ = fade < 0 ? 0.f : fade > 1 ? 1.f : fade; }

  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // Whether an opaque, lit renderer casts the sun's shadow (off for markers floating over things).
  bool castShadows() const { return castShadows_; }
  void SetCastShadows(bool on) { castShadows_ = on; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderSystem;
  bool visible_ = false;
  bool ownsFirst_ = false;
  int sortingOrder_ = 0;
  bool castShadows_ = true;
  float fade_ = 1;
  std::vector<std::shared_ptr<Material>> materials_;
};

}  // namespace engine
