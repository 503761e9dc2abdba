#pragma once
#include <vector>

namespace engine {

// Where the mixed sound goes. The audio system mixes every source into interleaved stereo at the back
// end's rate and hands each frame's stretch over. The headless face uses the null back end, which hears
// nothing, so nothing is mixed.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Output frames per second; 0 when nothing is heard.
  virtual int sampleRate() const = 0;
  // The next stretch of interleaved stereo samples, in -1..1.
  virtual void Queue(const std::vector<float>& stereo) = 0;
  // How much sound is queued and not yet heard.
  virtual float queuedSeconds() const { return 0; }
};

class NullAudioBackend final : public AudioBackend {
 public:
  int sampleRate() const override { return 0; }
  void Queue(const std::vector<float>&) override {}
};

}  // namespace engine
