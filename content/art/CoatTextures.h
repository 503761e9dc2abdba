#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace Quorvane::Art {

enum class CoatPattern { Plain = 0, Spotted = 1, Striped = 2, Gradient = 3 };

struct CoatStyle {
  CoatPattern pattern = CoatPattern::Plain;
  engine::Color base = engine::Color::White();
  engine::Color marking = engine::Color::White();  // spots, stripes, or the belly end of a gradient
};

// Coat pictures wrap the animal's body: u runs from tail to nose, v from the feet to the back. The top-right
// corner block is plain white: eyes, noses, tongues and hooves are mapped there and keep their own colours.
inline constexpr int kCoatTextureSize = 64;
inline constexpr float kPlainCornerUV = 0.985f;

std::shared_ptr<engine::Texture> BuildCoatTexture(const CoatStyle& style, std::uint32_t seed,
                                                  std::string name = "Coat");

// The player's coats, in the catalogue's order: "coat_fawn", "coat_grey_wolf", "coat_snow",
// "coat_tiger_stripes", "coat_night_spots" (plain, gradient, plain, striped, spotted).
int PlayerCoatCount();
std::string_view PlayerCoatName(int index);
CoatStyle PlayerCoatStyle(int index);
// The coat texture by index (nullptr outside the list) or by its art name; the same texture object each call.
std::shared_ptr<engine::Texture> PlayerCoatTexture(int index);
std::shared_ptr<engine::Texture> CoatTextureByName(std::string_view name);
// A small swatch of a coat for menus, named "<coat>_icon" as the catalogue's skinSprite names it; also
// found by CoatTextureByName.
std::shared_ptr<engine::Texture> PlayerCoatIcon(int index);

}  // namespace Quorvane::Art
