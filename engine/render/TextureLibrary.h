#pragma once
#include <memory>
#include <string_view>

#include "engine/render/Texture.h"

namespace engine {

// Textures the game refers to by name (UI sprites name their texture). A texture registered under a name
// already taken replaces it.
class TextureLibrary {
 public:
  static void Register(std::shared_ptr<Texture> texture);
  static std::shared_ptr<Texture> Find(std::string_view name);
  static void Clear();
};

}  // namespace engine
