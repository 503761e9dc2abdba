/*
 * Computes a sprite's quad from its pixel rectangle, and its world bounds from that quad.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"

namespace engine {

void SpriteRenderer::LocalCorners(Vector3 out[4]) const {
  Vector2 size{1, 1}, pivot{0.5f};
  // An empty rectangle or a non-positive scale falls back to the centred 1 x 1 quad. A 200 x 100
  // rectangle at 100 pixels per unit with a centred pivot spans x -1..1 and y -0.5..0.5.
  if (sprite_ && sprite_->rect.width > 0 && sprite_->rect.height > 0 && sprite_->pixelsPerUnit > 0) {
    size = sprite_->rect.size() / sprite_->pixelsPerUnit;
    pivot = sprite_->pivot;
  }
  float x0 = -pivot.x * size.x, x1 = x0 + size.x, y0 = -pivot.y * size.y, y1 = y0 + size.y;
  out[0] = {x0, y0, 0}, out[1] = {x0, y1, 0}, out[2] = {x1, y1, 0}, out[3] = {x1, y0, 0};
}

Bounds SpriteRenderer::bounds() const {
  Vector3 c[4];
  LocalCorners(c);
  Bounds local(c[0], Vector3(0));
  for (const Vector3& p : c) local.Encapsulate(p);
  // Gives the flat quad a little depth before it is transformed.
  local.Expand(0.01f);
  return local.Transformed(transform()->drawnLocalToWorldMatrix());
}

}  // namespace engine
