#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/StateDump.h"
#include "engine/core/Time.h"

namespace engine {

AudioSystem::AudioSystem() : backend_(std::make_unique<NullAudioBackend>()) {
  StateDump::Register("sounds", [this] { return nlohmann::json(started_); });
  StateDump::Register("soundsHeard", [this] { return nlohmann::json(heard()); });
}

AudioSystem::~AudioSystem() {
  // The device stops reading the mixer before the mixer goes.
  SetBackend(nullptr);
  StateDump::Unregister("sounds");
  StateDump::Unregister("soundsHeard");
}

AudioSystem& AudioSystem::Get() { return Engine::Get().System<AudioSystem>(); }

AudioSystem* AudioSystem::Find() {
  Engine* e = Engine::Current();
  return e ? e->FindSystem<AudioSystem>() : nullptr;
}

// A device playing on its own thread is given a moment to fade out what sounds before it lets go: cut, it
// would end mid-wave.
void AudioSystem::FadeOutOnDevice() {
  described_.clear();
  mixer_.Publish(described_);
  const std::uint64_t from = mixer_.stretchesMixed();
  for (int wait = 0; wait < 50; ++wait) {
    if (mixer_.stretchesMixed() >= from + 2 && mixer_.silent()) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  if (backend_ && backendPulls_) FadeOutOnDevice();
  if (backend_) backend_->Detach(&mixer_);
  backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
  backendPulls_ = backend_->Attach(&mixer_);
  carry_ = 0;
}

void AudioSystem::Add(AudioSource* s) {
  if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}

// A source that leaves while it sounds drops out of the next description, and the mixer fades it out.
void AudioSystem::Remove(AudioSource* s) { std::erase(sources_, s); }

void AudioSystem::NoteStarted(const std::shared_ptr<AudioClip>& clip) {
  ++started_[clip->name()];
  std::shared_ptr<AudioClip>& last = lastClip_[clip->name()];
  if (last == clip) return;
  if (last) heardBefore_[clip->name()] += last->timesHeard();
  last = clip;
}

std::map<std::string, int> AudioSystem::heard() const {
  std::map<std::string, int> out;
  for (const auto& [name, clip] : lastClip_)
    if (const int times = clip->timesHeard() + (heardBefore_.count(name) ? heardBefore_.at(name) : 0); times > 0)
      out[name] = times;
  return out;
}

void AudioSystem::EndFrame() { Advance(Time::unscaledDeltaTime()); }

void AudioSystem::BeforeLongWork() {
  if (backendPulls_) Publish();
}

void AudioSystem::Advance(float seconds) {
  if (backend_->sampleRate() > 0) {
    Publish();
    if (!backendPulls_) MixOnDemand(seconds);
  }
  if (seconds <= 0) return;
  advancing_.assign(sources_.begin(), sources_.end());  // kept between frames: no allocation once grown
  for (AudioSource* s : advancing_) s->Advance(seconds);
}

void AudioSystem::Publish() {
  const AudioMixer::Ear ear{AudioListener::placed(), AudioListener::position(), AudioListener::right()};
  for (const AudioSource* s : sources_) {
    float left = 0, right = 0;
    AudioMixer::TargetGains(*s, ear, left, right);
    s->Describe(left, right, described_);
  }
  mixer_.Publish(described_);
}

// Exactly the frame's time of sound; the fraction of an output frame left over waits for the next mix.
void AudioSystem::MixOnDemand(float seconds) {
  const int rate = backend_->sampleRate();
  if (seconds <= 0) return;
  const double exact = static_cast<double>(seconds) * rate + carry_;
  const int frames = static_cast<int>(exact);
  carry_ = exact - frames;
  buffer_.resize(static_cast<size_t>(frames) * 2);
  mixer_.Render(buffer_.data(), frames, rate);
  backend_->Queue(buffer_);
}

}  // namespace engine
