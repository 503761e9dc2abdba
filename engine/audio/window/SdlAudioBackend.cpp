#include "engine/audio/window/SdlAudioBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"

namespace engine {
namespace {
constexpr float kTargetQueueSeconds = 0.12f;
constexpr float kMaxQueueSeconds = 4.0f;  // well past the lead queued before a scene is built
constexpr float kFadeInSeconds = 0.005f;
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

float SdlAudioBackend::queuedSeconds() const {
  if (!device_) return 0;
  return static_cast<float>(SDL_GetQueuedAudioSize(device_)) / (sizeof(float) * 2) / static_cast<float>(rate_);
}

void SdlAudioBackend::Queue(const std::vector<float>& stereo) {
  if (!device_ || stereo.empty()) return;
  float queued = queuedSeconds();
  if (queued > kMaxQueueSeconds) {
    SDL_ClearQueuedAudio(device_);
    queued = 0;
  }
  const bool dry = queued <= 0;  // the device has gone silent: start from silence too
  const size_t lead = queued < kTargetQueueSeconds * 0.5f
                          ? static_cast<size_t>((kTargetQueueSeconds - queued) * static_cast<float>(rate_)) * 2
                          : 0;
  buffer_.assign(lead, 0.f);
  buffer_.insert(buffer_.end(), stereo.begin(), stereo.end());
  if (dry) {
    const size_t fade = std::min(stereo.size() / 2, static_cast<size_t>(kFadeInSeconds * static_cast<float>(rate_)));
    for (size_t i = 0; i < fade; ++i)
      for (size_t ch = 0; ch < 2; ++ch) buffer_[lead + i * 2 + ch] *= static_cast<float>(i) / static_cast<float>(fade);
  }
  SDL_QueueAudio(device_, buffer_.data(), static_cast<Uint32>(buffer_.size() * sizeof(float)));
}

}  // namespace engine
