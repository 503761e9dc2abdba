#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"

namespace engine {

class AudioSource;

// Keeps the enabled sources and, at the end of every frame, mixes exactly the frame's real time of them
// for the back end, then advances their playback by that time. A source that goes away while it sounds
// fades out in the mixer instead of stopping dead.
class AudioSystem final : public EngineSystem {
 public:
  AudioSystem();
  static AudioSystem& Get();
  static AudioSystem* Find();

  void EndFrame() override;
  void Advance(float seconds);

  void SetBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }
  void Add(AudioSource* s);
  void Remove(AudioSource* s);
  const std::vector<AudioSource*>& sources() const { return sources_; }

 private:
  std::unique_ptr<AudioBackend> backend_;
  std::vector<AudioSource*> sources_;
  AudioMixer mixer_;
  std::vector<float> buffer_;
  double carry_ = 0;  // the fraction of an output frame owed from the last mix
};

}  // namespace engine
