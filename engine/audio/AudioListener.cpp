#include "engine/audio/AudioListener.h"

#include <algorithm>

namespace engine {
namespace {
struct ListenerState {
  float volume = 1;
  bool paused = false;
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
void AudioListener::Reset() { S() = ListenerState{}; }

}  // namespace engine
