/*
 * Gives the sprite's rectangle size as the preferred size, or zero without a sprite.
 */
#include "engine/ui/Image.h"

namespace engine {

Vector2 Image::preferredSize() const { return sprite_ ? sprite_->rect.size() : Vector2(0); }

}  // namespace engine
