#pragma once

namespace engine {
class Scene;
}

namespace Quorvane::Game {

struct WorldData;

// Adds the world's population to the game scene being built, from content/world: the world's templates,
// the spawners of animals and food, the item spawner, the candidate-mate spawner, the destructible props on
// the ground, and (when the scene's hub has none yet) the food controller with its two buttons, wired
// into the hub. Call it after the terrain, the player, the hub and the popup controller exist; the scene's
// object pool is used, or one is added. Throws Data::ContentError naming the file and key of bad content.
void PopulateWorld(engine::Scene& scene);
void PopulateWorld(engine::Scene& scene, const WorldData& world);

}  // namespace Quorvane::Game
