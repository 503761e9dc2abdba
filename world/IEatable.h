#pragma once

namespace Quorvane::Game {

// Food the player can consume: a piece lying in the world or the carcass of a killed animal.
class IEatable {
 public:
  virtual ~IEatable() = default;
  // The food has been consumed and must leave the world.
  virtual void Eaten() = 0;
};

}  // namespace Quorvane::Game
