/*
 * Splits seconds into minutes and seconds for display.
 */
#include "game/GameTime.h"

namespace Quorvane::Game {

GameTime::GameTime(float totalSeconds) {
  // The fraction is dropped before the split: 125.9 becomes 125, shown as 2:05.
  int s = static_cast<int>(totalSeconds);  // toward zero
  if (s < 60) {
    minutes = 0;
    seconds = s;
  } else {
    minutes = s / 60;
    seconds = s % 60;
  }
}

GameTime::GameTime(int min, int sec) : minutes(min), seconds(sec) {
  // Surplus seconds carry over: 1 minute and 75 seconds become 2:15.
  if (seconds >= 60) {
    minutes += seconds / 60;
    seconds %= 60;
  }
}

std::string GameTime::ToString() const {
  return std::to_string(minutes) + ":" + (seconds < 10 ? "0" : "") + std::to_string(seconds);
}

}  // namespace Quorvane::Game
