/*
 * Keeps a source's playback by the game's clock: one main voice and a list of one-shots, each a
 * clip with its own read position. Play and PlayOneShot make the voices, Describe copies them out
 * for the mixer, and Advance moves them on and drops those that ran out. The two sides share only
 * ids: a new id makes the mixer start afresh, an unchanged one lets it play on.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

namespace {
// Voice ids come from the main thread alone.
std::uint64_t NextVoiceId() {
  // Ids start at 1, so 0 stays the mark of a voice never started.
  static std::uint64_t last = 0;
  return ++last;
}
}  // namespace

void AudioSource::SetVolume(float v) { volume_ = std::clamp(v, 0.f, 1.f); }
void AudioSource::SetPitch(float p) { pitch_ = std::clamp(p, -3.f, 3.f); }
void AudioSource::SetSpatialBlend(float blend) { spatialBlend_ = std::clamp(blend, 0.f, 1.f); }
void AudioSource::SetDistances(float minDistance, float maxDistance) {
  minDistance_ = std::max(0.01f, minDistance);
  // Keeps the range from ever being empty: SetDistances(5, 2) gives 5 and 5.01.
  maxDistance_ = std::max(minDistance_ + 0.01f, maxDistance);
}

AudioVoice AudioSource::NewVoice(std::shared_ptr<AudioClip> clip, float volumeScale, bool loop) const {
  // Backwards playback starts one past the last frame: a 48000-frame clip at 48 kHz and pitch -1
  // stands at 47520 after 0.01 s.
  const double start = pitch_ < 0 ? static_cast<double>(clip->samples()) : 0.0;
  // Must come before the return, which moves the clip away.
  if (auto* system = AudioSystem::Find()) system->NoteStarted(clip);
  return AudioVoice{NextVoiceId(), std::move(clip), start, volumeScale, loop};
}

// A voice that stops or is replaced simply leaves what the mixer is told to play, and the mixer fades it.
void AudioSource::Play() {
  if (!clip_) {
    playing_ = false;
    return;
  }
  // The voice holds the clip it started with, so a later SetClip is heard only from the next Play.
  main_ = NewVoice(clip_, 1, loop_);
  playing_ = true;
  paused_ = false;
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  main_.position = 0;
  oneShots_.clear();
}

void AudioSource::Pause() {
  if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!clip) return;
  oneShots_.push_back(NewVoice(std::move(clip), std::max(0.f, volumeScale), false));
}

float AudioSource::time() const {
  if (!playing_ || !main_.clip) return 0.f;
  return static_cast<float>(main_.position / main_.clip->frequency());
}

void AudioSource::SetTime(float seconds) {
  if (!main_.clip) return;
  main_.position = std::clamp(static_cast<double>(seconds) * main_.clip->frequency(), 0.0,
                              static_cast<double>(main_.clip->samples()));
  main_.id = NextVoiceId();  // heard from there: the mixer fades the old place out and the new one in
}

float AudioSource::EffectiveVolume() const { return mute_ ? 0.f : volume_ * AudioListener::volume(); }

bool AudioSource::HeldByListener() const { return AudioListener::pause() && !ignoreListenerPause_; }

std::vector<const AudioVoice*> AudioSource::ActiveVoices() const {
  std::vector<const AudioVoice*> out;
  if (HeldByListener()) return out;
  if (playing_ && !paused_) out.push_back(&main_);
  for (const AudioVoice& v : oneShots_) out.push_back(&v);
  return out;
}

void AudioSource::Describe(float left, float right, std::vector<AudioVoiceState>& out) const {
  const bool held = HeldByListener();
  auto add = [&](const AudioVoice& v, bool sounding) {
    out.push_back({v.id, v.clip, v.position, pitch_, left * v.volumeScale, right * v.volumeScale, v.loop, sounding});
  };
  // A paused voice is still listed, as not sounding, because one left out would count as stopped.
  // One-shots ignore Pause and wait only for the listener.
  if (playing_ && main_.clip) add(main_, !held && !paused_);
  for (const AudioVoice& v : oneShots_) add(v, !held);
}

bool AudioSource::AdvanceVoice(AudioVoice& v, float seconds) const {
  double frames = static_cast<double>(v.clip->samples());
  v.position += static_cast<double>(seconds) * v.clip->frequency() * pitch_;
  if (v.position >= 0 && v.position < frames) return true;
  if (!v.loop || frames <= 0) return false;
  // In a 1000-frame loop, 1030 wraps to 30; fmod keeps the sign, so -30 stays -30 and the next
  // line makes it 970.
  v.position = std::fmod(v.position, frames);
  if (v.position < 0) v.position += frames;
  return true;
}

void AudioSource::Advance(float seconds) {
  if (seconds <= 0 || HeldByListener()) return;
  if (playing_ && !paused_ && !AdvanceVoice(main_, seconds)) {
    playing_ = false;
    main_.position = 0;
  }
  auto ranOut = [&](AudioVoice& v) { return !AdvanceVoice(v, seconds); };
  std::erase_if(oneShots_, ranOut);
}

void AudioSource::OnEnable() {
  AudioSystem::Get().Add(this);
  // Runs on every enable, so switching a source off and on starts its clip over.
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
  Stop();
  if (auto* s = AudioSystem::Find()) s->Remove(this);
}

}  // namespace engine
