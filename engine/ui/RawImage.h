#pragma once
#include "engine/ui/Graphic.h"

namespace engine {

class Texture;
class RenderTexture;

// A texture drawn as it is, through a UV rectangle: the map camera's render texture, a generated picture.
// It shows whichever of the two texture kinds was set last; the textures are owned elsewhere.
class RawImage final : public Graphic {
 public:
  const Texture* texture() const { return texture_; }
  void SetTexture(const Texture* t) { texture_ = t, renderTexture_ = nullptr; }
  const RenderTexture* renderTexture() const { return renderTexture_; }
  void SetRenderTexture(const RenderTexture* t) { renderTexture_ = t, texture_ = nullptr; }
  UiRect uvRect() const { return uvRect_; }
  void SetUvRect(const UiRect& r) { uvRect_ = r; }

 private:
  const Texture* texture_ = nullptr;
  const RenderTexture* renderTexture_ = nullptr;
  UiRect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
