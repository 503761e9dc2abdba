#pragma once
#include <vector>

namespace engine {

class AudioSource;

// What turns the sources into sound. It is given the sources before their playback advances by `seconds`,
// so it can mix exactly the stretch that is about to pass. The headless face uses the null back end.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Mix(const std::vector<AudioSource*>& sources, float seconds) = 0;
};

class NullAudioBackend final : public AudioBackend {
 public:
  void Mix(const std::vector<AudioSource*>&, float) override {}
};

}  // namespace engine
