#pragma once
#include "engine/core/Engine.h"

namespace engine {

// Advances the virtual input once per frame. Created by the first read of Input in a running engine.
class InputSystem final : public EngineSystem {
 public:
  InputSystem();
  void FrameStart() override;
  static void Ensure();
};

}  // namespace engine
