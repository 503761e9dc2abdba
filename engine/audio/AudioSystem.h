#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"

namespace engine {

class AudioSource;

// Keeps the enabled sources and, at the end of every frame, lets the back end mix them and then advances
// their playback by the frame's real time.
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
};

}  // namespace engine
