#pragma once
#include <memory>

#include "data/LevelData.h"

namespace Quorvane::Data::Levels {

// A level of the given kind with no goal set yet; the loader fills in the fields.
std::unique_ptr<Level> MakeLevel(LevelKind kind);
// Hands MakeLevel to the level content's loader; call once at start-up, before loading.
void RegisterLevelKinds();

}  // namespace Quorvane::Data::Levels
