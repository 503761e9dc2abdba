#include "engine/audio/window/SdlAudioBackend.h"

#include <SDL2/SDL.h>

#include <cstring>

#include "engine/audio/AudioMixer.h"

namespace engine {

SdlAudioBackend::~SdlAudioBackend() {
  if (device_) SDL_CloseAudioDevice(device_);  // waits for the audio thread to finish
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
  want.samples = 1024;  // about 21 ms a stretch: the delay from the game asking to the ear hearing
  want.callback = &SdlAudioBackend::Fill;
  want.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device_) {
    error = std::string("no audio device: ") + SDL_GetError();
    return false;
  }
  rate_ = have.freq;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

bool SdlAudioBackend::Attach(AudioMixer* mixer) {
  if (!device_) return false;
  SDL_LockAudioDevice(device_);
  mixer_ = mixer;
  SDL_UnlockAudioDevice(device_);
  return mixer != nullptr;
}

void SdlAudioBackend::Detach(AudioMixer* mixer) {
  if (!device_) return;
  SDL_LockAudioDevice(device_);  // held around every call of Fill: none runs past this
  if (mixer_ == mixer) mixer_ = nullptr;
  SDL_UnlockAudioDevice(device_);
}

void SdlAudioBackend::Fill(void* self, std::uint8_t* stream, int bytes) {
  auto* backend = static_cast<SdlAudioBackend*>(self);
  const int frames = bytes / static_cast<int>(sizeof(float) * 2);
  if (backend->mixer_)
    backend->mixer_->Render(reinterpret_cast<float*>(stream), frames, backend->rate_);
  else
    std::memset(stream, 0, static_cast<size_t>(bytes));
}

}  // namespace engine
