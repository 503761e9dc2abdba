#pragma once
#include <cstdint>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays the mixer on an SDL audio device (48 kHz float stereo): SDL's audio thread asks for each stretch
// as the device plays it, and the mixer fills it there. The main thread only tells the mixer what should
// sound, so a slow frame or a long scene build delays a change but never leaves the device without sound.
// Until a mixer is attached, and after it is detached, the device plays silence.
class SdlAudioBackend final : public AudioBackend {
 public:
  SdlAudioBackend() = default;
  ~SdlAudioBackend() override;
  // False with a message when no device opens (the game then runs silent on the null back end).
  bool Open(std::string& error);
  int sampleRate() const override { return device_ ? rate_ : 0; }
  bool Attach(AudioMixer* mixer) override;
  void Detach(AudioMixer* mixer) override;

 private:
  static void Fill(void* self, std::uint8_t* stream, int bytes);

  std::uint32_t device_ = 0;
  int rate_ = 48000;
  AudioMixer* mixer_ = nullptr;  // read on SDL's audio thread, changed under the device's lock
};

}  // namespace engine
