#pragma once

namespace engine {
class Image;
}

namespace Quorvane::Game {

// The three stars of the win and level-up windows: hidden and enlarged when the window opens, then each
// fading and shrinking into place after its delay, on real time so they play while the world is stopped.
void StarFrom(engine::Image* star);
void StarIn(engine::Image* star, float delay);

}  // namespace Quorvane::Game
