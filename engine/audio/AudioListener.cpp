/*
 * Keeps the master volume, the pause and the ear's pose in one static record, created on first use
 * and shared by all the accessors.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

namespace engine {
namespace {
struct ListenerState {
  float volume = 1;
  bool paused = false;
  bool placed = false;
  Vector3 position{0}, right{1, 0, 0};
};
ListenerState& S() {
  static ListenerState s;
  return s;
}
}  // namespace

float AudioListener::volume() { return S().volume; }
void AudioListener::SetVolume(float v) { S().volume = std::clamp(v, 0.f, 1.f); }
bool AudioListener::pause() { return S().paused; }
void AudioListener::SetPause(bool paused) { S().paused = paused; }
void AudioListener::SetPose(const Vector3& position, const Vector3& right) {
  S().placed = true;
  S().position = position;
  // Unit length keeps the mixer's dot product with a sound's direction within -1..1.
  S().right = math::Normalized(right);
}
// Position and right keep their last values, so readers must check placed() first.
void AudioListener::ClearPose() { S().placed = false; }
bool AudioListener::placed() { return S().placed; }
Vector3 AudioListener::position() { return S().position; }
Vector3 AudioListener::right() { return S().right; }
void AudioListener::Reset() { S() = ListenerState{}; }

}  // namespace engine
