#pragma once
#include <string>

namespace Quorvane::Game {

// The gold five-pointed star the win and level-up windows award, painted once into the texture library
// (the windows tint their stars from clear to white, so the colour is the picture's own). Returns the
// texture's name for an Image's sprite.
std::string StarSpriteName();

}  // namespace Quorvane::Game
