#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/StateDump.h"
#include "engine/core/Time.h"

namespace engine {

AudioSystem::AudioSystem() : backend_(std::make_unique<NullAudioBackend>()) {
  StateDump::Register("sounds", [this] { return nlohmann::json(started_); });
}

AudioSystem::~AudioSystem() { StateDump::Unregister("sounds"); }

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
  auto it = std::find(sources_.begin(), sources_.end(), s);
  if (it == sources_.end()) return;
  sources_.erase(it);
  mixer_.AddTails(*s, s->TakeFadingVoices());
}

void AudioSystem::EndFrame() { Advance(Time::unscaledDeltaTime()); }

// Tops the device's queue up to the lead, by what it really holds: a scene built in several steps in one
// frame gets a fresh lead before each.
void AudioSystem::BeforeLongWork() {
  if (backend_->sampleRate() <= 0) return;
  const float lead = kLeadSeconds - backend_->queuedSeconds();
  if (lead < 0.05f) return;
  MixAndAdvance(lead);
  ahead_ += lead;
}

// Time already covered by sound queued ahead passes without mixing; the rest is mixed as usual.
void AudioSystem::Advance(float seconds) {
  const float covered = std::min(ahead_, std::max(seconds, 0.f));
  ahead_ -= covered;
  MixAndAdvance(seconds - covered);
}

void AudioSystem::MixAndAdvance(float seconds) {
  std::vector<AudioSource*> live = sources_;
  const int rate = backend_->sampleRate();
  if (rate > 0 && seconds > 0) {
    const double exact = static_cast<double>(seconds) * rate + carry_;
    const int frames = static_cast<int>(exact);
    carry_ = exact - frames;
    AudioMixer::Ear ear{AudioListener::placed(), AudioListener::position(), AudioListener::right()};
    mixer_.Mix(live, ear, frames, rate, buffer_);
    backend_->Queue(buffer_);
    // Playback moves on by exactly what was mixed, so the next stretch starts on the very next sample
    // (the fraction of a frame left over waits for the next mix).
    seconds = static_cast<float>(static_cast<double>(frames) / rate);
  }
  if (seconds <= 0) return;
  for (AudioSource* s : live) s->Advance(seconds);
  mixer_.AdvanceTails(seconds);
}

}  // namespace engine
