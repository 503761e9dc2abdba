/*
 * Turns the catalogue's art names into textures, meshes and materials. A name is tried against the
 * art library and against the small tables here, which add patterned coats and recoloured hats and
 * signs. Unknown coats fall back to the first coat, while unknown hats and signs give null, so
 * callers must be ready for that.
 */
#include "menu/customization/WardrobeArt.h"

#include <map>
#include <string>

#include "content/art/CoatTextures.h"
#include "content/art/Wearables.h"
#include "engine/render/Material.h"

namespace Quorvane::Menu::Customization::WardrobeArt {

namespace {

using engine::Color;

struct CoatVariant {
  const char* name;
  Art::CoatStyle style;
  std::uint32_t seed;
};

// Coats beyond the art library's own, in the catalogue's order.
const CoatVariant kCoatVariants[] = {
    {"coat_red_fox", {Art::CoatPattern::Gradient, {0.78f, 0.36f, 0.12f, 1}, {0.95f, 0.92f, 0.86f, 1}}, 11},
    {"coat_leopard", {Art::CoatPattern::Spotted, {0.86f, 0.68f, 0.34f, 1}, {0.18f, 0.12f, 0.08f, 1}}, 23},
    {"coat_zebra", {Art::CoatPattern::Striped, {0.95f, 0.95f, 0.93f, 1}, {0.08f, 0.08f, 0.08f, 1}}, 37},
};

// A recoloured entry: name is what the catalogue asks for and colour what is painted over it.
// SignMaterial also uses base, the sign to be recoloured; HatMaterial does not read it.
struct Tint {
  const char* name;
  const char* base;
  Color colour;
};

const Tint kHatTints[] = {
    {"hat_gold", "", {1.0f, 0.82f, 0.25f, 1}},
    {"hat_frost", "", {0.65f, 0.85f, 1.0f, 1}},
};

const Tint kSignTints[] = {
    {"sign_moon_gold", "sign_moon", {1.0f, 0.85f, 0.3f, 1}},
};

std::shared_ptr<engine::Texture> VariantCoat(std::string_view name) {
  // Each variant is built on its first request and kept for the rest of the run, so later calls
  // return the same texture. The transparent comparator lets find take a string_view without
  // building a string.
  static std::map<std::string, std::shared_ptr<engine::Texture>, std::less<>> made;
  if (auto it = made.find(name); it != made.end()) return it->second;
  for (const CoatVariant& v : kCoatVariants)
    if (name == v.name) return made[v.name] = Art::BuildCoatTexture(v.style, v.seed, v.name);
  return nullptr;
}

}  // namespace

std::shared_ptr<engine::Texture> CoatTexture(std::string_view name) {
  if (auto art = Art::CoatTextureByName(name)) return art;
  if (auto variant = VariantCoat(name)) return variant;
  return Art::PlayerCoatTexture(0);
}

std::shared_ptr<engine::Texture> CoatIcon(std::string_view name) {
  // For "coat_zebra" this asks for "coat_zebra_icon" and, if there is none, shows the coat's own
  // texture.
  if (auto icon = Art::CoatTextureByName(std::string(name) + "_icon")) return icon;
  return CoatTexture(name);
}

std::shared_ptr<engine::Texture> SkinPicture(std::string_view skinSprite, std::string_view playerSkin) {
  if (auto sprite = Art::CoatTextureByName(skinSprite)) return sprite;
  return CoatTexture(playerSkin);
}

std::shared_ptr<engine::Mesh> HatMesh(std::string_view obj) { return obj.empty() ? nullptr : Art::HatMeshByName(obj); }

std::shared_ptr<engine::Material> HatMaterial(std::string_view material) {
  for (const Tint& t : kHatTints)
    if (material == t.name) {
      // Each call makes a new material, so tinting one hat leaves the others as they are.
      auto m = Art::MakeWearableMaterial();
      m->SetColor("_Color", t.colour);
      return m;
    }
  return nullptr;
}

std::shared_ptr<engine::Material> SignMaterial(std::string_view material) {
  if (material.empty()) return nullptr;
  for (const Tint& t : kSignTints)
    if (material == t.name) {
      // "sign_moon_gold" takes the material of "sign_moon" and gives it the gold colour; names
      // outside the table go to the library unchanged.
      auto m = Art::SignMaterialByName(t.base);
      if (m) m->SetColor("_Color", t.colour);
      return m;
    }
  return Art::SignMaterialByName(material);
}

}  // namespace Quorvane::Menu::Customization::WardrobeArt
