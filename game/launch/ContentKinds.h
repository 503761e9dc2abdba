#pragma once

namespace Quorvane::Launch {

// Hands the data's content loaders the makers of the kinds that live above them (quest levels,
// achievements). Every program that loads the game's content calls it once at start-up; calling it again
// does no harm.
void RegisterContentKinds();

}  // namespace Quorvane::Launch
