#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Button;
class Image;
class Texture;
}  // namespace engine

namespace Quorvane::Art {

// A symbol as a coverage test over the unit square (x, y in -1..1, y up).
using IconShape = std::function<bool(float x, float y)>;

// A round medallion with a darker rim and the symbol on it; its corners stay transparent.
std::shared_ptr<engine::Texture> PaintIcon(const std::string& name, const engine::Color& ground,
                                           const engine::Color& symbol, const IconShape& shape);

// The icons of the game's own things, drawn once into the texture library: "icon_coin", "icon_food",
// "icon_xp", "icon_awards", "icon_prize", "icon_family", "icon_wardrobe", "icon_upgrades", "icon_map",
// "icon_pause", and "icon_disc", a plain round medallion to be tinted.
void RegisterUiIcons();
// Shows the icon in the image (white, so the picture keeps its colours).
void SetIcon(engine::Image& image, const std::string& icon);
// Puts the icon on a button: at its left with the label beside it, or alone in the middle when the button
// has no label.
void AddIcon(engine::Button& button, const std::string& icon);

}  // namespace Quorvane::Art
