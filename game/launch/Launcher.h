#pragma once
#include <string>

#include "game/launch/FrontEnd.h"
#include "game/launch/Options.h"

namespace Quorvane::Launch {

// Runs the game until its stopping condition (frames, the end of a script, the window closing, the game
// quitting). `front` is null for the headless face. Returns the process exit status.
int Run(const Options& options, FrontEnd* front);

// "" when this run's content folder holds every file the game loads; else one message for the player.
std::string ContentProblem();

}  // namespace Quorvane::Launch
