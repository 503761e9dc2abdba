#pragma once

namespace engine {
class Scene;
}

namespace Quorvane::Menu::Scenes {

// Builds the scene "menu" from content/scenes/menu.json: the main window, the settings panel, the free
// prize window, the loading screen and the navigation between them.
void BuildMenuScene(engine::Scene& scene);

}  // namespace Quorvane::Menu::Scenes
