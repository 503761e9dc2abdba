#pragma once
#include "engine/core/Component.h"

// Asks for the "on finish" advertisement each time its object is shown.
class ShowADOnFinish : public engine::Component {
 protected:
  void OnEnable() override;
};
