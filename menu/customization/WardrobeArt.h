#pragma once
#include <memory>
#include <string_view>

namespace engine {
class Material;
class Mesh;
class Texture;
}  // namespace engine

// The catalogue names its coats, hats and signs by art name. The art library makes the first ones; the
// wardrobe's later entries are variations made here (more coat patterns, hats and signs in other colours),
// named "<art name>" or "<art name>_<variant>".
namespace Quorvane::Menu::Customization::WardrobeArt {

// The coat texture by name; the first coat for an unknown name. The same object each call.
std::shared_ptr<engine::Texture> CoatTexture(std::string_view name);
// The coat's swatch for menus ("<coat>_icon"), or the coat itself for the variations.
std::shared_ptr<engine::Texture> CoatIcon(std::string_view name);
// A family menu's picture of a coat entry: its sprite by name, else the coat itself.
std::shared_ptr<engine::Texture> SkinPicture(std::string_view skinSprite, std::string_view playerSkin);
// A hat's mesh by its template name; null for none or an unknown name.
std::shared_ptr<engine::Mesh> HatMesh(std::string_view obj);
// The material a hat entry names (a colour of the wearable material); null for none.
std::shared_ptr<engine::Material> HatMaterial(std::string_view material);
// A sign's worn material; null for none or an unknown name. A new material each call.
std::shared_ptr<engine::Material> SignMaterial(std::string_view material);

}  // namespace Quorvane::Menu::Customization::WardrobeArt
