#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/UiTypes.h"

namespace engine {

class Texture;

// A picture for UI images: a region of a texture. The texture is named so content can refer to it before
// it is loaded; the renderer resolves the name, or uses `texture` when it is set.
struct Sprite {
  std::string name;
  std::string textureName;
  const Texture* texture = nullptr;
  UiRect rect;  // pixels of the texture; its size is the sprite's natural size
  Vector2 pivot{0.5f};
  Vector4 border{0};  // left, bottom, right, top: the edges a sliced image keeps unstretched
  float pixelsPerUnit = 100;
  bool operator==(const Sprite& o) const {
    return name == o.name && textureName == o.textureName && texture == o.texture && rect == o.rect;
  }
};

}  // namespace engine
