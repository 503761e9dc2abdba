/*
 * Keeps a process-wide table of shared textures by name.
 */
#include "engine/render/TextureLibrary.h"

#include <map>
#include <string>

namespace engine {
namespace {
// The transparent comparator lets Find search by string_view without building a string.
std::map<std::string, std::shared_ptr<Texture>, std::less<>>& Textures() {
  static std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;
  return textures;
}
}  // namespace

void TextureLibrary::Register(std::shared_ptr<Texture> texture) {
  if (!texture) return;
  // The key is the name at registration; a later SetName does not move the entry.
  std::string name = texture->name();
  Textures()[name] = std::move(texture);
}

std::shared_ptr<Texture> TextureLibrary::Find(std::string_view name) {
  auto it = Textures().find(name);
  return it == Textures().end() ? nullptr : it->second;
}

// Releases only the table's references, so textures held elsewhere live on.
void TextureLibrary::Clear() { Textures().clear(); }

}  // namespace engine
