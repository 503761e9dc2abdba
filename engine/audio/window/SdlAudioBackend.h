#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Queues the mixed sound to an SDL audio device (48 kHz float stereo) from the main thread. Each frame
// adds exactly the frame's time of sound. When the queue has run dry (a slow frame), the device has been
// playing silence: the next stretch fades in instead of starting mid-wave, and silence leads it back to
// about 120 ms of fill. A queue far ahead (the device stalled) is cleared the same way.
class SdlAudioBackend final : public AudioBackend {
 public:
  SdlAudioBackend() = default;
  ~SdlAudioBackend() override;
  // False with a message when no device opens (the game then runs silent on the null back end).
  bool Open(std::string& error);
  int sampleRate() const override { return device_ ? rate_ : 0; }
  void Queue(const std::vector<float>& stereo) override;
  float queuedSeconds() const override;

 private:
  std::uint32_t device_ = 0;
  int rate_ = 48000;
  std::vector<float> buffer_;
};

}  // namespace engine
