#pragma once

namespace engine {
class Scene;
}

// Builds the start-up scene (build index 0) from content/scenes/startup.json: the start-up canvas, the
// music, the health-notice manager and the advertisement manager, all kept across scene changes.
void BuildStartupScene(engine::Scene& scene);
