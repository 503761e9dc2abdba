#pragma once
#include "data/DataAssets.h"
#include "data/GameData.h"

namespace Quorvane::Data {

// The data assets of this run, loaded from content/data/ on first use and kept until the process ends.
// Throws ContentError naming the file and key when the content is broken.
DataAssets& RunAssets();

// Makes the data hub with its save owner (which loads the save file) unless one lives already, so every
// scene can be entered first. Returns the live hub.
GameData* EnsureGameData();

}  // namespace Quorvane::Data
