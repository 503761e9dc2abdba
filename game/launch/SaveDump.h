#pragma once
#include <filesystem>
#include <iosfwd>

namespace Quorvane::Launch {

// Prints the save file as JSON (every record, every field) on `out`: 0. An unreadable or damaged file
// says why on `err`, naming the file, and prints nothing on `out`: 1. The save inspector and the game's
// --dump-save share it.
int PrintSaveFile(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

}  // namespace Quorvane::Launch
