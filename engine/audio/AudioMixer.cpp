#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

float AudioMixer::Limit(float x) {
  const float y = x * kHeadroom, magnitude = std::fabs(y);
  if (magnitude <= kLimiterKnee) return y;
  // tanh leaves the knee at slope 1, so the bend has no corner, and never reaches the ceiling.
  const float room = kCeiling - kLimiterKnee;
  return std::copysign(kLimiterKnee + room * std::tanh((magnitude - kLimiterKnee) / room), y);
}

AudioMixer::Gains AudioMixer::TargetGains(const AudioSource& source, const Ear& ear) {
  const float volume = source.EffectiveVolume();
  const float blend = source.spatialBlend();
  if (blend <= 0 || !ear.placed) return {volume, volume};
  const Vector3 away = source.transform()->position() - ear.position;
  const float distance = glm::length(away);
  const float near = source.minDistance(), far = source.maxDistance();
  // Inverse-distance falling off, brought down to nothing at the far distance.
  float reach = near / std::max(distance, near);
  reach *= std::clamp((far - distance) / (far - near), 0.f, 1.f);
  const float side = distance > 1e-4f ? glm::dot(away / distance, ear.right) * blend : 0.f;
  // Equal power across the ears, both at 1 straight ahead.
  const float angle = (side + 1) * std::numbers::pi_v<float> / 4;
  const float left = std::cos(angle) * std::numbers::sqrt2_v<float>;
  const float right = std::sin(angle) * std::numbers::sqrt2_v<float>;
  const float level = volume * (1 - blend + blend * reach);
  return {level * std::min(1.f, left), level * std::min(1.f, right)};
}

void AudioMixer::MixVoice(const AudioVoice& v, float pitch, Gains from, Gains to, int rate, float* out, int frames) {
  const AudioClip& clip = *v.clip;
  const double step = static_cast<double>(clip.frequency()) / rate * pitch;
  const double length = clip.samples();
  double pos = v.position;
  for (int i = 0; i < frames; ++i) {
    if (pos < 0 || pos >= length) {
      if (!v.loop || length <= 0) break;
      pos = std::fmod(pos, length);
      if (pos < 0) pos += length;
    }
    const float seconds = static_cast<float>(i) / static_cast<float>(rate);
    const float envelope = v.GainAt(seconds) * v.volumeScale;
    if (v.releasing() && envelope <= 0) break;
    const float along = static_cast<float>(i) / static_cast<float>(frames);
    const float gain[2] = {from.left + (to.left - from.left) * along, from.right + (to.right - from.right) * along};
    const int f0 = static_cast<int>(pos);
    const float t = static_cast<float>(pos - f0);
    const int f1 = f0 + 1 < clip.samples() ? f0 + 1 : (v.loop ? 0 : f0);
    for (int ch = 0; ch < 2; ++ch) {
      const float a = clip.Sample(f0, ch), b = clip.Sample(f1, ch);
      out[i * 2 + ch] += (a + (b - a) * t) * envelope * gain[ch];
    }
    pos += step;
  }
}

void AudioMixer::Mix(const std::vector<AudioSource*>& sources, const Ear& ear, int frames, int rate,
                     std::vector<float>& out) {
  out.assign(static_cast<size_t>(std::max(frames, 0)) * 2, 0.f);
  if (frames <= 0 || rate <= 0) return;
  std::unordered_map<std::uint64_t, Gains> seen;
  for (const AudioSource* s : sources) {
    const Gains to = TargetGains(*s, ear);
    const auto last = lastGains_.find(s->InstanceId());
    const Gains from = last != lastGains_.end() ? last->second : to;
    seen[s->InstanceId()] = to;
    for (const AudioVoice* v : s->ActiveVoices())
      if (v->clip) MixVoice(*v, s->pitch(), from, to, rate, out.data(), frames);
  }
  lastGains_ = std::move(seen);
  for (const Tail& tail : tails_) MixVoice(tail.voice, tail.pitch, tail.gains, tail.gains, rate, out.data(), frames);
  for (float& x : out) x = Limit(x);
}

void AudioMixer::AddTails(const AudioSource& source, std::vector<AudioVoice> voices) {
  const auto last = lastGains_.find(source.InstanceId());
  const Gains gains = last != lastGains_.end() ? last->second : Gains{};
  for (AudioVoice& v : voices)
    if (v.clip) tails_.push_back({std::move(v), source.pitch(), gains});
}

void AudioMixer::AdvanceTails(float seconds) {
  std::erase_if(tails_, [&](Tail& tail) {
    AudioVoice& v = tail.voice;
    v.attackLeft = std::max(0.f, v.attackLeft - seconds);
    v.releaseLeft -= seconds;
    v.position += static_cast<double>(seconds) * v.clip->frequency() * tail.pitch;
    const double length = v.clip->samples();
    if (v.loop && length > 0) v.position = std::fmod(std::fmod(v.position, length) + length, length);
    return v.releaseLeft <= 0 || (!v.loop && (v.position < 0 || v.position >= length));
  });
}

}  // namespace engine
