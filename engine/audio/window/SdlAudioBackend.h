#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Mixes the sources on the main thread each frame and queues the result to an SDL audio device (48 kHz
// float stereo). Each frame adds exactly the frame's time of sound; when the queue runs low (slow frames)
// silence tops it up to about 60 ms, and when frames run faster than real time the excess is dropped.
// Pitch resamples (linear), volume is the source's effective volume (master volume and mute included).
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
  double carry_ = 0;  // fraction of an output frame owed from the last mix
  std::vector<float> buffer_;
};

}  // namespace engine
