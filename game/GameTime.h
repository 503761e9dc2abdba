#pragma once
#include <string>

namespace Quorvane::Game {

// Minutes and seconds, for countdowns on screen.
class GameTime {
 public:
  explicit GameTime(float seconds);
  GameTime(int min, int sec);

  int Minutes() const { return minutes; }
  int Seconds() const { return seconds; }
  // "m:ss", e.g. 1:05, 0:00, 12:30.
  std::string ToString() const;

 private:
  int minutes = 0;
  int seconds = 0;
};

}  // namespace Quorvane::Game
