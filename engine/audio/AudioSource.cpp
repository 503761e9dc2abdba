#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

float AudioVoice::GainAt(float seconds) const {
  float gain = attackLeft > 0 ? std::clamp(1 - (attackLeft - seconds) / kAttackSeconds, 0.f, 1.f) : 1.f;
  if (releasing()) gain *= std::clamp((releaseLeft - seconds) / kReleaseSeconds, 0.f, 1.f);
  return gain;
}

void AudioSource::SetVolume(float v) { volume_ = std::clamp(v, 0.f, 1.f); }
void AudioSource::SetPitch(float p) { pitch_ = std::clamp(p, -3.f, 3.f); }
void AudioSource::SetSpatialBlend(float blend) { spatialBlend_ = std::clamp(blend, 0.f, 1.f); }
void AudioSource::SetDistances(float minDistance, float maxDistance) {
  minDistance_ = std::max(0.01f, minDistance);
  maxDistance_ = std::max(minDistance_ + 0.01f, maxDistance);
}

void AudioSource::FadeOut(const AudioVoice& v) {
  if (!v.clip) return;
  AudioVoice fading = v;
  fading.releaseLeft = AudioVoice::kReleaseSeconds;
  fading_.push_back(std::move(fading));
}

void AudioSource::Play() {
  if (playing_ && !paused_) FadeOut(main_);  // restarting cuts the clip where it was: fade that out
  if (!clip_) {
    playing_ = false;
    return;
  }
  main_ = AudioVoice{clip_, pitch_ < 0 ? static_cast<double>(clip_->samples()) : 0.0, 1, loop_};
  if (auto* system = AudioSystem::Find()) system->NoteStarted(clip_->name());
  playing_ = true;
  paused_ = false;
}

void AudioSource::Stop() {
  if (playing_ && !paused_) FadeOut(main_);
  for (const AudioVoice& v : oneShots_) FadeOut(v);
  playing_ = false;
  paused_ = false;
  main_.position = 0;
  oneShots_.clear();
}

void AudioSource::Pause() {
  if (playing_ && !paused_) FadeOut(main_);
  if (playing_) paused_ = true;
}

void AudioSource::UnPause() {
  if (playing_ && paused_) main_.attackLeft = AudioVoice::kAttackSeconds;
  paused_ = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!clip) return;
  double start = pitch_ < 0 ? static_cast<double>(clip->samples()) : 0.0;
  if (auto* system = AudioSystem::Find()) system->NoteStarted(clip->name());
  oneShots_.push_back(AudioVoice{std::move(clip), start, std::max(0.f, volumeScale), false});
}

std::vector<AudioVoice> AudioSource::TakeFadingVoices() {
  Stop();
  return std::exchange(fading_, {});
}

float AudioSource::time() const {
  if (!playing_ || !main_.clip) return 0.f;
  return static_cast<float>(main_.position / main_.clip->frequency());
}

void AudioSource::SetTime(float seconds) {
  if (!main_.clip) return;
  main_.position = std::clamp(static_cast<double>(seconds) * main_.clip->frequency(), 0.0,
                              static_cast<double>(main_.clip->samples()));
}

float AudioSource::EffectiveVolume() const { return mute_ ? 0.f : volume_ * AudioListener::volume(); }

bool AudioSource::HeldByListener() const { return AudioListener::pause() && !ignoreListenerPause_; }

std::vector<const AudioVoice*> AudioSource::ActiveVoices() const {
  std::vector<const AudioVoice*> out;
  if (HeldByListener()) return out;
  if (playing_ && !paused_) out.push_back(&main_);
  for (const AudioVoice& v : oneShots_) out.push_back(&v);
  for (const AudioVoice& v : fading_) out.push_back(&v);
  return out;
}

bool AudioSource::AdvanceVoice(AudioVoice& v, float seconds) const {
  v.attackLeft = std::max(0.f, v.attackLeft - seconds);
  if (v.releasing() && (v.releaseLeft -= seconds) <= 0) return false;
  double frames = static_cast<double>(v.clip->samples());
  v.position += static_cast<double>(seconds) * v.clip->frequency() * pitch_;
  if (v.position >= 0 && v.position < frames) return true;
  if (!v.loop || frames <= 0) return false;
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
  std::erase_if(fading_, ranOut);
}

void AudioSource::OnEnable() {
  AudioSystem::Get().Add(this);
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
  Stop();
  if (auto* s = AudioSystem::Find()) s->Remove(this);
}

}  // namespace engine
