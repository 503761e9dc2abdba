#pragma once
#include <vector>

namespace engine {

class AudioMixer;

// Where the mixed sound goes, as interleaved stereo in -1..1 at the back end's rate. A sound device plays
// the mixer on a thread of its own, as fast as it plays (Attach says so by returning true); any other
// back end is handed each frame's stretch through Queue. The headless face uses the null back end, which
// hears nothing, so nothing is mixed.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Output frames per second; 0 when nothing is heard.
  virtual int sampleRate() const = 0;
  // From now on the back end may read this mixer from its own thread, until Detach with the same mixer.
  // Returns false for a back end that has no thread of its own and waits for Queue.
  virtual bool Attach(AudioMixer*) { return false; }
  // Stops reading the mixer (when it is the one attached) before returning.
  virtual void Detach(AudioMixer*) {}
  // The next stretch of interleaved stereo samples, for a back end without a thread of its own.
  virtual void Queue(const std::vector<float>&) {}
};

class NullAudioBackend final : public AudioBackend {
 public:
  int sampleRate() const override { return 0; }
};

}  // namespace engine
