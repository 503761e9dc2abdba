#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
}

using BGM_Event = engine::Event<>;

// The background music: loops on its own source and keeps playing while the rest of the game's audio is
// paused. On/off lives under "BGM_TYPE" (1 on, 0 off), the volume step 0..10 under "BGM_VOLUME_TYPE".
// One instance, kept across scenes.
class Zev_BgmManager : public engine::Component {
 public:
  static Zev_BgmManager* instance() { return instance_.Get(); }
  static inline const std::string BGM_TYPE = "BGM_TYPE";
  static inline const std::string BGM_VOLUME_TYPE = "BGM_VOLUME_TYPE";
  static constexpr int kDefaultVolumeStep = 6;
  static inline BGM_Event BGM_ON;
  static inline BGM_Event BGM_OFF;
  static constexpr const char* kObjectName = "Zev_BGM Manager";

  engine::Ref<engine::AudioSource> _aud;
  std::shared_ptr<engine::AudioClip> _backGroundMusic;  // optional

  void BGM_Play();
  void BGM_Stop();
  // Music volume for a step of 0..10.
  void SetVolumeStep(int step);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<Zev_BgmManager> instance_;
};
