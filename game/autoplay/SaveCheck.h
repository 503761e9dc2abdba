#pragma once
#include <cstdint>
#include <string>

namespace Quorvane::Autoplay {

// The save file at the end of a run: written through the game's own save owner, then read back through
// the save format, and its coins and player level compared with the live game.
struct SaveCheck {
  std::string path;
  bool written = false;  // the save owner ran and the file exists
  bool loads = false;    // the stream reads back into its seven records
  bool matches = false;  // coins and level read back equal the live ones
  int records = 0;
  std::int64_t gold = -1;
  int level = -1;
  std::string error;  // why it does not load or match, when it does not

  // Saves now (when the game's data hub lives) and checks the file.
  static SaveCheck WriteAndVerify();
  // Checks the file as it is, against the given live values.
  static SaveCheck Verify(const std::string& path, std::int64_t liveGold, int liveLevel);

  std::string Describe() const;
};

}  // namespace Quorvane::Autoplay
