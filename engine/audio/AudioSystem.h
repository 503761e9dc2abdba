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

// Keeps the enabled sources and, at the end of every frame, tells the mixer what they sound (each voice
// with its gains for where the listener stands), then moves their playback on by the frame's real time.
// A sound device plays the mixer on a thread of its own, so a slow frame or a scene being built never
// leaves it without sound; a back end without a thread of its own (a test's recorder) is handed exactly
// the frame's time of sound, mixed on the spot.
class AudioSystem final : public EngineSystem {
 public:
  AudioSystem();
  ~AudioSystem() override;
  static AudioSystem& Get();
  static AudioSystem* Find();

  void EndFrame() override;
  // Hands what sounds now to the mixer before the frame blocks (a scene being built): a sound started in
  // this frame is heard while the work goes on.
  void BeforeLongWork() override;
  void Advance(float seconds);

  void SetBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }
  void Add(AudioSource* s);
  void Remove(AudioSource* s);
  const std::vector<AudioSource*>& sources() const { return sources_; }
  // Counts each clip started, by name: the state dump's "sounds". Its "soundsHeard" counts, by name, the
  // voices the mixer made audible (a sound started while the game was held, or too far off, is not heard).
  void NoteStarted(const std::shared_ptr<AudioClip>& clip);
  const std::map<std::string, int>& started() const { return started_; }
  std::map<std::string, int> heard() const;

 private:
  void Publish();
  void MixOnDemand(float seconds);
  void FadeOutOnDevice();

  std::unique_ptr<AudioBackend> backend_;
  bool backendPulls_ = false;  // the back end plays the mixer on a thread of its own
  std::vector<AudioSource*> sources_;
  std::vector<AudioSource*> advancing_;  // the frame's copy of sources_: a source may leave as it advances
  AudioMixer mixer_;
  std::vector<AudioVoiceState> described_;
  std::vector<float> buffer_;
  double carry_ = 0;  // the fraction of an output frame owed from the last mix
  std::map<std::string, int> started_;
  // The last clip started under each name, whose heard count the mixer keeps, and what earlier clips of
  // that name were heard.
  std::map<std::string, std::shared_ptr<AudioClip>> lastClip_;
  std::map<std::string, int> heardBefore_;
};

}  // namespace engine
