#pragma once
#include "engine/core/Component.h"

namespace engine {

// Puts the listener where this object is (the camera), every frame after the objects have moved. While
// none is enabled, world sounds play as plain ones.
class AudioEar final : public Component {
 protected:
  void LateUpdate() override;
  void OnDisable() override;
};

}  // namespace engine
