#pragma once
#include <string_view>

namespace engine {
class GameObject;
}

namespace Quorvane::Autoplay {

// Presses a widget as a finger would, but only when the finger would land on it: a widget covered by
// another (a window in front, a button laid over it) is left alone, where EventSystem::Click would press
// whatever lies on top. True when the widget took the press.
bool Press(engine::GameObject* widget);
bool Press(std::string_view path);

}  // namespace Quorvane::Autoplay
