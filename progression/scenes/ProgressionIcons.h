#pragma once
#include <string>

namespace Quorvane::Progression {

// Draws the icons the upgrade and achievement catalogues name (their sprite fields) into the texture
// library, once per run. An icon name the painter does not know gets a plain medallion, so new content
// shows something rather than nothing.
void RegisterProgressionIcons();

// The library name of an icon; registering makes one for every catalogue entry.
bool HasIcon(const std::string& name);

}  // namespace Quorvane::Progression
