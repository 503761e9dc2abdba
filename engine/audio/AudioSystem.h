#pragma once
#include <map>
#include <memory>
#include <string>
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
  ~AudioSystem() override;
  static AudioSystem& Get();
  static AudioSystem* Find();

  void EndFrame() override;
  // Queues sound ahead to cover a stall of the frame (a scene being built), so the music plays on.
  void BeforeLongWork() override;
  void Advance(float seconds);
  static constexpr float kLeadSeconds = 1.5f;

  void SetBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }
  void Add(AudioSource* s);
  void Remove(AudioSource* s);
  const std::vector<AudioSource*>& sources() const { return sources_; }
  // Counts each clip started, by name: the state dump's "sounds", so a script can tell what was heard.
  void NoteStarted(const std::string& clip) { ++started_[clip]; }
  const std::map<std::string, int>& started() const { return started_; }

 private:
  std::unique_ptr<AudioBackend> backend_;
  std::vector<AudioSource*> sources_;
  AudioMixer mixer_;
  std::vector<float> buffer_;
  double carry_ = 0;
  float ahead_ = 0;  // seconds of sound queued ahead of real time
  void MixAndAdvance(float seconds);
  std::map<std::string, int> started_;  // the fraction of an output frame owed from the last mix
};

}  // namespace engine
