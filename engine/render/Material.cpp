/*
 * Holds a material's properties in three maps by type: colours, floats and textures. Each setter
 * inserts or overwrites and then raises the version, so a reader can compare id and version to
 * notice a change.
 */
#include "engine/render/Material.h"

#include "engine/core/AssetId.h"

namespace engine {

Material::Material(std::string shader, std::string name)
    : shader_(std::move(shader)), name_(std::move(name)), id_(NextAssetId()) {
  // A missing colour reads as transparent black, so a new material starts with white, which leaves
  // whatever it multiplies unchanged.
  colors_["_Color"] = Color::White();
}

// The version is not copied and starts at 1 again under the new id. Textures are shared with the
// source, not duplicated.
Material::Material(const Material& o)
    : shader_(o.shader_),
      name_(o.name_),
      id_(NextAssetId()),
      colors_(o.colors_),
      floats_(o.floats_),
      textures_(o.textures_) {}

void Material::SetColor(std::string_view property, const Color& c) {
  auto it = colors_.find(property);
  if (it == colors_.end())
    colors_.emplace(std::string(property), c);
  else
    it->second = c;
  // The version rises even when the value set equals the old one.
  ++version_;
}

Color Material::GetColor(std::string_view property) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? Color::Clear() : it->second;
}

void Material::SetFloat(std::string_view property, float v) {
  auto it = floats_.find(property);
  if (it == floats_.end())
    floats_.emplace(std::string(property), v);
  else
    it->second = v;
  ++version_;
}

float Material::GetFloat(std::string_view property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.f : it->second;
}

// A null texture is still stored, so HasProperty then reports true while GetTexture returns null.
void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
  auto it = textures_.find(property);
  if (it == textures_.end())
    textures_.emplace(std::string(property), std::move(texture));
  else
    it->second = std::move(texture);
  ++version_;
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
  auto it = textures_.find(property);
  return it == textures_.end() ? nullptr : it->second;
}

// The maps are separate, so one name can hold a colour, a float and a texture at once.
bool Material::HasProperty(std::string_view property) const {
  return colors_.count(property) || floats_.count(property) || textures_.count(property);
}

}  // namespace engine
