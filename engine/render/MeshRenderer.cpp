/*
 * Carries the mesh's box into world space, or gives a zero-size box at the object when no mesh is
 * set.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

Bounds MeshRenderer::bounds() const {
  if (!mesh_) return Bounds(transform()->position(), Vector3(0));
  return mesh_->bounds().Transformed(transform()->drawnLocalToWorldMatrix());
}

}  // namespace engine
