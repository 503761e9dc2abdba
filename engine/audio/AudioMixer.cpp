#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

AudioMixer::AudioMixer() {
  // Room enough up front that the playing thread never grows these itself.
  for (auto* v : {&pending_, &current_}) v->reserve(kVoiceCapacity);
  voices_.reserve(kVoiceCapacity);
  for (auto* v : {&returned_, &letGo_, &freeing_}) v->reserve(kVoiceCapacity);
}

float AudioMixer::Limit(float x) {
  const float y = x * kHeadroom, magnitude = std::fabs(y);
  if (magnitude <= kLimiterKnee) return y;
  // tanh leaves the knee at slope 1, so the bend has no corner, and never reaches the ceiling.
  const float room = kCeiling - kLimiterKnee;
  return std::copysign(kLimiterKnee + room * std::tanh((magnitude - kLimiterKnee) / room), y);
}

void AudioMixer::TargetGains(const AudioSource& source, const Ear& ear, float& left, float& right) {
  const float volume = source.EffectiveVolume();
  const float blend = source.spatialBlend();
  left = right = volume;
  if (blend <= 0 || !ear.placed) return;
  const Vector3 away = source.transform()->position() - ear.position;
  const float distance = glm::length(away);
  const float near = source.minDistance(), far = source.maxDistance();
  // Inverse-distance falling off, brought down to nothing at the far distance.
  float reach = near / std::max(distance, near);
  reach *= std::clamp((far - distance) / (far - near), 0.f, 1.f);
  const float side = distance > 1e-4f ? glm::dot(away / distance, ear.right) * blend : 0.f;
  // Equal power across the ears, both at 1 straight ahead.
  const float angle = (side + 1) * std::numbers::pi_v<float> / 4;
  const float level = volume * (1 - blend + blend * reach);
  left = level * std::min(1.f, std::cos(angle) * std::numbers::sqrt2_v<float>);
  right = level * std::min(1.f, std::sin(angle) * std::numbers::sqrt2_v<float>);
}

void AudioMixer::Publish(std::vector<AudioVoiceState>& voices) {
  {
    std::lock_guard lock(handover_);
    pending_.swap(voices);
    fresh_ = true;
    returned_.swap(freeing_);
  }
  // What comes back is an older publication and the clips the playing thread let go: they are freed
  // here, on the main thread, not in the middle of a mix.
  voices.clear();
  freeing_.clear();
}

void AudioMixer::TakePublication() {
  std::unique_lock lock(handover_, std::try_to_lock);
  if (!lock.owns_lock()) return;  // the main thread is handing over: next stretch
  if (returned_.empty()) returned_.swap(letGo_);
  if (!fresh_) return;
  current_.swap(pending_);
  fresh_ = false;
  lock.unlock();
  for (Voice& v : voices_) v.published = false;
  for (const AudioVoiceState& wanted : current_) Follow(wanted);
  // A voice the game no longer lists (stopped, cut, its source gone) fades out from where it is.
  for (Voice& v : voices_)
    if (!v.published) v.wanted = false, v.held = false;
}

void AudioMixer::Start(Voice& v, const AudioVoiceState& from) {
  v.id = from.id;
  v.clip = from.clip;
  v.position = from.position;
  const double length = from.clip->samples();
  if (from.pitch < 0 && v.position >= length) v.position = length - 1;  // backwards from the last frame
  v.pitch = from.pitch;
  v.left = v.targetLeft = from.left;
  v.right = v.targetRight = from.right;
  v.level = 0;
  v.wanted = true;
  v.held = false;
  v.ended = false;
  v.heard = false;
  v.loop = from.loop;
}

void AudioMixer::Follow(const AudioVoiceState& wanted) {
  auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == wanted.id; });
  if (it == voices_.end()) {
    if (!wanted.sounding || !wanted.clip) return;
    Voice fresh;
    Start(fresh, wanted);
    fresh.published = true;
    voices_.push_back(std::move(fresh));
    return;
  }
  Voice& v = *it;
  v.published = true;
  v.pitch = wanted.pitch;
  v.loop = wanted.loop;
  v.targetLeft = wanted.left;
  v.targetRight = wanted.right;
  if (v.ended) return;  // it ran out here first: the game's clock will catch up
  if (!wanted.sounding) {
    if (v.wanted) v.wanted = false, v.held = true;
  } else if (!v.wanted) {
    // Resuming: a voice still fading rises again where it is; one already silent starts where the game
    // has it now.
    if (v.silent())
      Start(v, wanted);
    else
      v.wanted = true, v.held = false;
  }
}

void AudioMixer::MixVoice(Voice& v, int rate, float* out, int frames) {
  const float fromLeft = v.left, fromRight = v.right;
  v.left = v.targetLeft;
  v.right = v.targetRight;
  if (v.ended || v.silent()) return;
  const AudioClip& clip = *v.clip;
  const double step = static_cast<double>(clip.frequency()) / rate * v.pitch;
  const double length = clip.samples();
  const float rise = 1.f / (kAttackSeconds * static_cast<float>(rate));
  const float fall = 1.f / (kReleaseSeconds * static_cast<float>(rate));
  double pos = v.position;
  for (int i = 0; i < frames; ++i) {
    if (pos < 0 || pos >= length) {
      if (!v.loop || length <= 0) {
        v.ended = true;
        break;
      }
      pos = std::fmod(pos, length);
      if (pos < 0) pos += length;
    }
    v.level = v.wanted ? std::min(1.f, v.level + rise) : std::max(0.f, v.level - fall);
    if (v.silent()) break;
    const float along = static_cast<float>(i + 1) / static_cast<float>(frames);
    const float gain[2] = {(fromLeft + (v.left - fromLeft) * along) * v.level,
                           (fromRight + (v.right - fromRight) * along) * v.level};
    const int f0 = static_cast<int>(pos);
    const float t = static_cast<float>(pos - f0);
    const int f1 = f0 + 1 < clip.samples() ? f0 + 1 : (v.loop ? 0 : f0);
    for (int ch = 0; ch < 2; ++ch) {
      const float a = clip.Sample(f0, ch), b = clip.Sample(f1, ch);
      out[i * 2 + ch] += (a + (b - a) * t) * gain[ch];
    }
    pos += step;
  }
  v.position = pos;
  if (!v.heard && v.level >= 1 && std::max(v.left, v.right) >= kHeardGain) {
    v.heard = true;
    clip.NoteHeard();
  }
}

void AudioMixer::Render(float* out, int frames, int rate) {
  if (frames <= 0) return;
  std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.f);
  if (rate <= 0) return;
  TakePublication();
  for (Voice& v : voices_) MixVoice(v, rate, out, frames);
  // Voices the game let go of leave once silent; their clips go back to the main thread to be freed.
  for (std::size_t i = 0; i < voices_.size();) {
    Voice& v = voices_[i];
    if (v.published || !(v.ended || v.silent())) {
      ++i;
      continue;
    }
    if (letGo_.size() < letGo_.capacity()) letGo_.push_back(std::move(v.clip));
    if (i + 1 < voices_.size()) v = std::move(voices_.back());
    voices_.pop_back();
  }
  for (int i = 0; i < frames * 2; ++i) out[i] = Limit(out[i]);
  silent_ = std::all_of(voices_.begin(), voices_.end(), [](const Voice& v) { return v.ended || v.silent(); });
  ++stretches_;
}

}  // namespace engine
