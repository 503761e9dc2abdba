#pragma once
#include <string>

#include "engine/render/Sprite.h"

namespace Quorvane::Game::Controls {

// The pictures of the on-screen controls, painted by code: a round plate with a white symbol for each
// button, the stick's ring and its knob.
enum class ControlIcon { Attack, Jump, Sprint, StickRing, StickKnob };

std::string ControlIconName(ControlIcon icon);
// The icon's sprite; the texture is painted and registered by name on first use.
engine::Sprite ControlIconSprite(ControlIcon icon);

}  // namespace Quorvane::Game::Controls
