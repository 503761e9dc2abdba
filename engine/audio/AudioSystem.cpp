#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

namespace engine {

AudioSystem::AudioSystem() : backend_(std::make_unique<NullAudioBackend>()) {}

AudioSystem& AudioSystem::Get() { return Engine::Get().System<AudioSystem>(); }

AudioSystem* AudioSystem::Find() {
  Engine* e = Engine::Current();
  return e ? e->FindSystem<AudioSystem>() : nullptr;
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

void AudioSystem::Add(AudioSource* s) {
  if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}

void AudioSystem::Remove(AudioSource* s) {
  sources_.erase(std::remove(sources_.begin(), sources_.end(), s), sources_.end());
}

void AudioSystem::EndFrame() { Advance(Time::unscaledDeltaTime()); }

void AudioSystem::Advance(float seconds) {
  std::vector<AudioSource*> live = sources_;
  backend_->Mix(live, seconds);
  for (AudioSource* s : live) s->Advance(seconds);
}

}  // namespace engine
