#pragma once
#include <optional>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// A flat picture in the world (map icons, the experience popup's icon), drawn unlit and blended in its
// object's XY plane, facing along -Z like the front of a quad. Its size in world units is the sprite's pixel
// size divided by its pixels per unit (1 x 1 without a sprite), centred on the sprite's pivot.
class SpriteRenderer : public Renderer {
 public:
  const std::optional<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::optional<Sprite> s) { sprite_ = std::move(s); }
  Color color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  bool flipX() const { return flipX_; }
  void SetFlipX(bool f) { flipX_ = f; }
  bool flipY() const { return flipY_; }
  void SetFlipY(bool f) { flipY_ = f; }

  // Corners in local space: bottom-left, top-left, top-right, bottom-right.
  void LocalCorners(Vector3 out[4]) const;
  Bounds bounds() const override;

 private:
  std::optional<Sprite> sprite_;
  Color color_ = Color::White();
  bool flipX_ = false, flipY_ = false;
};

}  // namespace engine
