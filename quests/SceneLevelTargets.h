#pragma once
#include "engine/core/Component.h"

namespace Quorvane::Data::Levels {

// Marks the object that holds a scene's quest targets; it has no behaviour.
class SceneLevelTargets : public engine::Component {};

}  // namespace Quorvane::Data::Levels
