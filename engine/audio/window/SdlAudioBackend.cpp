#include "engine/audio/window/SdlAudioBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"

namespace engine {
namespace {
constexpr float kTargetQueueSeconds = 0.06f;
constexpr float kMaxQueueSeconds = 0.25f;

// Adds `frames` output frames of one voice, read from its position at `step` clip frames per output frame.
void MixVoice(const AudioVoice& v, double step, float volume, float* out, int frames) {
  const AudioClip& clip = *v.clip;
  double pos = v.position;
  double length = clip.samples();
  for (int i = 0; i < frames; ++i) {
    if (pos < 0 || pos >= length) {
      if (!v.loop || length <= 0) break;
      pos = std::fmod(pos, length);
      if (pos < 0) pos += length;
    }
    int f0 = static_cast<int>(pos);
    float t = static_cast<float>(pos - f0);
    int f1 = f0 + 1 < clip.samples() ? f0 + 1 : (v.loop ? 0 : f0);
    for (int ch = 0; ch < 2; ++ch) {
      float a = clip.Sample(f0, ch), b = clip.Sample(f1, ch);
      out[i * 2 + ch] += (a + (b - a) * t) * volume;
    }
    pos += step;
  }
}
}  // namespace

SdlAudioBackend::~SdlAudioBackend() {
  if (device_) SDL_CloseAudioDevice(device_);
}

bool SdlAudioBackend::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("SDL audio did not start: ") + SDL_GetError();
    return false;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = rate_;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = nullptr;  // queued from the main thread
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device_) {
    error = std::string("no audio device: ") + SDL_GetError();
    return false;
  }
  rate_ = have.freq;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioBackend::Mix(const std::vector<AudioSource*>& sources, float seconds) {
  if (!device_) return;
  // Exactly the stretch the sources are about to advance by, so consecutive mixes join without a click;
  // the fraction of a frame left over carries to the next call.
  double exact = static_cast<double>(seconds) * rate_ + carry_;
  int frames = static_cast<int>(exact);
  carry_ = exact - frames;
  if (frames <= 0) return;
  float queued = static_cast<float>(SDL_GetQueuedAudioSize(device_)) / (sizeof(float) * 2) / static_cast<float>(rate_);
  if (queued > kMaxQueueSeconds) return;  // far ahead (frames came faster than real time): drop this stretch
  // Running dry (a slow frame): lead with silence back up to the target fill.
  size_t lead = queued < kTargetQueueSeconds * 0.5f
                    ? static_cast<size_t>((kTargetQueueSeconds - queued) * static_cast<float>(rate_)) * 2
                    : 0;
  buffer_.assign(lead + static_cast<size_t>(frames) * 2, 0.f);
  float* out = buffer_.data() + lead;
  for (AudioSource* s : sources) {
    float volume = s->EffectiveVolume();
    if (volume <= 0) continue;
    for (const AudioVoice* v : s->ActiveVoices()) {
      if (!v->clip) continue;
      double step = static_cast<double>(v->clip->frequency()) / rate_ * s->pitch();
      MixVoice(*v, step, volume * v->volumeScale, out, frames);
    }
  }
  for (float& x : buffer_) x = std::clamp(x, -1.f, 1.f);
  SDL_QueueAudio(device_, buffer_.data(), static_cast<Uint32>(buffer_.size() * sizeof(float)));
}

}  // namespace engine
