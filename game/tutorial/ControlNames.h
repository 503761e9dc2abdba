#pragma once
#include <string>
#include <string_view>

#include "engine/input/Input.h"

namespace Quorvane::Game {

// How the control for an action ("Move", "Fire1", "Jump") stands on a device, in the player's language:
// the keys or mouse button, the gamepad's button, or the on-screen control. Texts are the localization keys
// "control<Action><Keyboard|Gamepad|Touch>".
std::string ControlName(std::string_view action, engine::Input::Device device);

// `text` with every "{name}" replaced by `value`.
std::string Substitute(std::string text, std::string_view name, std::string_view value);

}  // namespace Quorvane::Game
