#pragma once

namespace engine {
class Transform;
}

namespace Quorvane::Game {

// Anything that can be hit: the player, animals, companions, props. Attackers keep lists of these, ask
// whether a target is dead and where it is, and hit it.
class IDamagable {
 public:
  virtual ~IDamagable() = default;
  // This object is hit by `damager` (may be null) for `damage` points; what that means is the implementer's.
  virtual void GetHit(IDamagable* damager, float damage) = 0;
  // The implementer's own transform: range checks, directions and popups use its position.
  virtual engine::Transform* Position() const = 0;
  virtual bool IsDead() const = 0;
};

}  // namespace Quorvane::Game
