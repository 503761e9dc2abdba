#pragma once

namespace engine {

// The ear of the game: a master volume over every source, and a pause that holds every source except those
// that ignore it (the music), as when the window loses focus.
class AudioListener {
 public:
  static float volume();
  static void SetVolume(float v);  // clamped to 0..1
  static bool pause();
  static void SetPause(bool paused);
  static void Reset();
};

}  // namespace engine
