#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace engine {

// One playing clip at a read position (in clip frames; fractional when the pitch is not 1), by the game's
// clock. The mixer plays its own copy on the sound device's clock, fading it in when it starts or resumes
// and out when it is stopped or cut.
struct AudioVoice {
  std::uint64_t id = 0;  // a new one for every start and every jump elsewhere
  std::shared_ptr<AudioClip> clip;
  double position = 0;
  float volumeScale = 1;
  bool loop = false;
};

// Plays clips. Playback advances on the engine's real frame time (sounds go on while game time is stopped,
// as menus expect) scaled by the pitch, so isPlaying turns false when the clip has run out. One-shots play
// beside the main clip and also count as playing. While the listener is paused the source holds, unless it
// ignores the listener's pause.
class AudioSource : public Component {
 public:
  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  void SetClip(std::shared_ptr<AudioClip> c) { clip_ = std::move(c); }
  float volume() const { return volume_; }
  void SetVolume(float v);  // 0..1
  float pitch() const { return pitch_; }
  void SetPitch(float p);  // -3..3; negative plays backwards
  bool loop() const { return loop_; }
  void SetLoop(bool l) { loop_ = l, main_.loop = l; }
  bool mute() const { return mute_; }
  void SetMute(bool m) { mute_ = m; }
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool p) { playOnAwake_ = p; }
  bool ignoreListenerPause() const { return ignoreListenerPause_; }
  void SetIgnoreListenerPause(bool i) { ignoreListenerPause_ = i; }
  // 0 plays the same in both ears wherever the source is; 1 is a sound in the world: quieter with distance
  // from the listener (full up to minDistance, silent from maxDistance) and panned to its side.
  float spatialBlend() const { return spatialBlend_; }
  void SetSpatialBlend(float blend);
  float minDistance() const { return minDistance_; }
  float maxDistance() const { return maxDistance_; }
  void SetDistances(float minDistance, float maxDistance);

  // Plays the clip from its start (a clip-less source plays nothing).
  void Play();
  void Stop();  // stops the clip and every one-shot
  void Pause();
  void UnPause();
  // Plays a clip once beside whatever plays, at volumeScale x the source volume.
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);

  // A stopped sound still fading out does not count: the source is free for the next sound.
  bool isPlaying() const { return (playing_ && !paused_) || !oneShots_.empty(); }
  float time() const;  // seconds into the main clip
  void SetTime(float seconds);

  // Volume the mixer applies: volume x master volume, 0 when muted.
  float EffectiveVolume() const;
  // Whether playback is held by the listener's pause.
  bool HeldByListener() const;
  // The voices sounding now: the main clip, then the one-shots.
  std::vector<const AudioVoice*> ActiveVoices() const;
  // Adds every voice to what the mixer is to hear, at these gains (the source's place in the world).
  void Describe(float left, float right, std::vector<AudioVoiceState>& out) const;
  // Moves playback on by real seconds (the audio system calls this once a frame).
  void Advance(float seconds);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Moves a voice; returns false when it ran out.
  bool AdvanceVoice(AudioVoice& v, float seconds) const;
  AudioVoice NewVoice(std::shared_ptr<AudioClip> clip, float volumeScale, bool loop) const;

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1, pitch_ = 1;
  bool loop_ = false, mute_ = false, playOnAwake_ = true, ignoreListenerPause_ = false;
  bool playing_ = false, paused_ = false;
  float spatialBlend_ = 0, minDistance_ = 3, maxDistance_ = 60;
  AudioVoice main_;
  std::vector<AudioVoice> oneShots_;
};

}  // namespace engine
