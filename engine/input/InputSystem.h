#pragma once
#include "engine/core/Engine.h"

namespace engine {

// Advances the virtual input once per frame. A new engine's input starts from a clean state.
class InputSystem final : public EngineSystem {
 public:
  InputSystem();
  void FrameStart() override;
};

}  // namespace engine
