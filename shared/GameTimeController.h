#pragma once
#include "engine/core/Component.h"

namespace Quorvane::Game {

// Stops and restarts game time for windows that freeze the world. Each window stops time in its own name:
// time runs again only when the last window that stopped it lets go, so closing one of two open windows
// leaves the world frozen under the other. Pausing twice in one name counts once.
class GameTimeController : public engine::Component {
 public:
  static void Pause(const void* holder);
  static void Resume(const void* holder);
  // Whether some window still holds game time stopped.
  static bool Held();

 protected:
  // A new game scene's controller forgets the holds of windows from an earlier scene as soon as it is
  // made, so a window that pauses and resumes before the first frame is not kept frozen by them.
  void Awake() override;
  // A new game scene starts with time running and no window holding it.
  void Start() override;
};

}  // namespace Quorvane::Game
