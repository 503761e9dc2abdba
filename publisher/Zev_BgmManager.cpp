#include "publisher/Zev_BgmManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

void Zev_BgmManager::Awake() {
  _aud = GetComponent<engine::AudioSource>();
  if (!_aud) _aud = gameObject()->AddComponent<engine::AudioSource>();
  _aud->SetLoop(true);
  _aud->SetIgnoreListenerPause(true);
  _aud->SetPlayOnAwake(false);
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
  if (_backGroundMusic) _aud->SetClip(_backGroundMusic);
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
  if (_aud) _aud->Play();
}

void Zev_BgmManager::BGM_Stop() {
  engine::Log::Info("BGM 关闭");
  engine::Preferences::Shared().SetInt(BGM_TYPE, 0);
  if (_aud) _aud->Pause();
}

void Zev_BgmManager::SetVolumeStep(int step) {
  if (_aud) _aud->SetVolume(static_cast<float>(step) / 10.f);
}
