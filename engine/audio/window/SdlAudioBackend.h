#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Mixes the sources on the main thread each frame and queues the result to an SDL audio device (48 kHz
// float stereo), keeping about 60 ms queued so a slow frame does not starve the device. Pitch resamples
// (linear), volume is the source's effective volume (master volume and mute included).
class SdlAudioBackend final : public AudioBackend {
 public:
  SdlAudioBackend() = default;
  ~SdlAudioBackend() override;
  // False with a message when no device opens (the game then runs silent on the null back end).
  bool Open(std::string& error);
  void Mix(const std::vector<AudioSource*>& sources, float seconds) override;
  int sampleRate() const { return rate_; }

 private:
  std::uint32_t device_ = 0;
  int rate_ = 48000;
  std::vector<float> buffer_;
};

}  // namespace engine
