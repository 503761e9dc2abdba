#pragma once

namespace engine {
class Scene;
}

namespace Quorvane::Game {

// Builds the scene "game" from content/scenes/game.json: the world (the test world for now), the player,
// the hub, the HUD with its score and combo display, and the pause, game-over, win, level-up, message and
// map windows on a 1280 x 720 reference canvas.
void BuildGameScene(engine::Scene& scene);

}  // namespace Quorvane::Game
