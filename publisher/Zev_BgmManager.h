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
// One instance, kept across scenes. It plays the piece of the mood the game asks for, and when the place
// or the mood changes it crossfades to the new piece on a second source instead of cutting.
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
  // Fades the playing piece out and `clip` in over `seconds` (real time), the new one from its start.
  void BGM_Crossfade(std::shared_ptr<engine::AudioClip> clip, float seconds = kCrossfadeSeconds);
  static constexpr float kCrossfadeSeconds = 2.5f;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ApplyVolumes();
  void FollowMood();
  static inline engine::Ref<Zev_BgmManager> instance_;
  engine::Ref<engine::AudioSource> incoming_;  // the piece fading in, while a crossfade runs
  float volume_ = 0.6f;                        // the volume step as a level
  float fade_ = 1;                             // 0..1 through the crossfade; 1 when none runs
  float fadeSeconds_ = kCrossfadeSeconds;
  int mood_ = -1;  // the mood whose piece plays
  bool on_ = true;
};
