#include "publisher/Zev_BgmManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Preferences.h"
#include "shared/MusicMood.h"

void Zev_BgmManager::Awake() {
  _aud = GetComponent<engine::AudioSource>();
  if (!_aud) _aud = gameObject()->AddComponent<engine::AudioSource>();
  incoming_ = gameObject()->AddComponent<engine::AudioSource>();
  for (engine::AudioSource* source : {_aud.Get(), incoming_.Get()}) {
    source->SetLoop(true);
    source->SetIgnoreListenerPause(true);
    source->SetPlayOnAwake(false);
  }
  BGM_ON.Add(this, &Zev_BgmManager::BGM_Play);
  BGM_OFF.Add(this, &Zev_BgmManager::BGM_Stop);
  if (instance_) {
    engine::Destroy(gameObject());
    return;
  }
  instance_ = this;
  engine::DontDestroyOnLoad(gameObject());
}

void Zev_BgmManager::Start() {
  if (instance_ != this) return;
  // A piece given for the start stands for the mood the game is in now; later moods bring their own.
  if (_backGroundMusic) {
    _aud->SetClip(_backGroundMusic);
    mood_ = static_cast<int>(Quorvane::Sound::MusicMood::Current());
  }
  // The stored volume holds from the first note, not only once the settings panel has been opened.
  SetVolumeStep(engine::Preferences::Shared().GetInt(BGM_VOLUME_TYPE, kDefaultVolumeStep));
  if (engine::Preferences::Shared().GetInt(BGM_TYPE, 1) == 1)
    BGM_ON.Invoke();
  else
    BGM_OFF.Invoke();
}

void Zev_BgmManager::OnDestroy() {
  BGM_ON.Remove(this, &Zev_BgmManager::BGM_Play);
  BGM_OFF.Remove(this, &Zev_BgmManager::BGM_Stop);
  if (instance_ == this) instance_.Reset();
}

void Zev_BgmManager::BGM_Play() {
  engine::Log::Info("BGM 开启");
  engine::Preferences::Shared().SetInt(BGM_TYPE, 1);
  on_ = true;
  if (_aud && !_aud->isPlaying()) _aud->Play();
}

void Zev_BgmManager::BGM_Stop() {
  engine::Log::Info("BGM 关闭");
  engine::Preferences::Shared().SetInt(BGM_TYPE, 0);
  on_ = false;
  if (_aud) _aud->Pause();
  if (incoming_) incoming_->Stop();
  fade_ = 1;
}

void Zev_BgmManager::SetVolumeStep(int step) {
  volume_ = static_cast<float>(std::clamp(step, 0, 10)) / 10.f;
  ApplyVolumes();
}

void Zev_BgmManager::BGM_Crossfade(std::shared_ptr<engine::AudioClip> clip, float seconds) {
  if (!clip || !_aud || !incoming_) return;
  if (!on_ || !_aud->clip()) {  // nothing sounds: take the piece at once
    _aud->SetClip(std::move(clip));
    if (on_) _aud->Play();
    return;
  }
  if (fade_ < 1) {  // a crossfade already runs: the one coming in becomes the one going out
    std::swap(_aud, incoming_);
    fade_ = 1 - fade_;
  } else {
    fade_ = 0;
  }
  fadeSeconds_ = std::max(0.05f, seconds);
  incoming_->SetClip(std::move(clip));
  incoming_->Play();
  ApplyVolumes();
}

void Zev_BgmManager::Update() {
  if (instance_ != this) return;
  FollowMood();
  if (fade_ >= 1) return;
  fade_ = std::min(1.f, fade_ + engine::Time::unscaledDeltaTime() / fadeSeconds_);
  if (fade_ >= 1) {
    _aud->Stop();
    std::swap(_aud, incoming_);
  }
  ApplyVolumes();
}

// Equal power through the crossfade, so the music neither dips nor swells in the middle.
void Zev_BgmManager::ApplyVolumes() {
  const float angle = fade_ * std::numbers::pi_v<float> / 2;
  if (_aud) _aud->SetVolume(volume_ * (fade_ < 1 ? std::cos(angle) : 1.f));
  if (incoming_) incoming_->SetVolume(volume_ * (fade_ < 1 ? std::sin(angle) : 0.f));
}

void Zev_BgmManager::FollowMood() {
  const auto mood = Quorvane::Sound::MusicMood::Current();
  if (static_cast<int>(mood) == mood_) return;
  const bool first = mood_ < 0;
  mood_ = static_cast<int>(mood);
  auto clip = Quorvane::Sound::MusicMood::ClipFor(mood);
  if (!clip || (_aud && _aud->clip() == clip && fade_ >= 1)) return;  // that piece plays already
  BGM_Crossfade(std::move(clip), first ? 0.5f : kCrossfadeSeconds);
}
