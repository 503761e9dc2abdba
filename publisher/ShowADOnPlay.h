#pragma once
#include "engine/core/Component.h"

// At start, makes every button and toggle of the loaded scenes ask for the "on play" advertisement on
// each press, beside their own handlers. Widgets created later are not covered.
class ShowADOnPlay : public engine::Component {
 protected:
  void Start() override;
};
