#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Quorvane::Game {

// Destroys its own object (for good, not back to a pool) destroyTime seconds of game time after each
// enabling. A wait still pending when the object goes first is dropped with it.
class TimeDestroyer : public engine::Component {
 public:
  float destroyTime = 1;

 protected:
  void OnEnable() override;

 private:
  engine::Routine DestroyLater();
};

}  // namespace Quorvane::Game
