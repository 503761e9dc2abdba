#pragma once

namespace engine {
class Scene;
}

namespace Quorvane::Game {

// Gives a freshly built world its looks: the ground mesh on every terrain collider, a water surface on top
// of every water volume, rock meshes on rocks, trees and bushes scattered over dry ground (with trunks the
// animals and the navigation mesh go round), and the player's animal model. Builders of worlds only place
// colliders and behaviours; this runs as the scene's last build step, so every world gets the same art.
void DressWorld(engine::Scene& scene);

}  // namespace Quorvane::Game
