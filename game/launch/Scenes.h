#pragma once

namespace Quorvane::Launch {

// Registers every scene of the game in build order (0 is where the application opens).
void RegisterScenes();

}  // namespace Quorvane::Launch
