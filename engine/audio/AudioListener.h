#pragma once
#include "engine/core/Math.h"

namespace engine {

// The ear of the game: a master volume over every source, and a pause that holds every source except those
// that ignore it (the music), as when the window loses focus.
class AudioListener {
 public:
  static float volume();
  static void SetVolume(float v);  // clamped to 0..1
  static bool pause();
  static void SetPause(bool paused);
  // Where the ear stands in the world, for sounds placed in it; set each frame by an AudioEar (on the
  // camera). Without one, world sounds play as plain ones.
  static void SetPose(const Vector3& position, const Vector3& right);
  static void ClearPose();
  static bool placed();
  static Vector3 position();
  static Vector3 right();
  static void Reset();
};

}  // namespace engine
