#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Slider;
class Text;
class Toggle;
}  // namespace engine

// The music part of a settings panel: an on/off toggle and a volume slider of ten steps, both remembered.
// Without a music manager it does nothing.
class Zev_MusicSetting : public engine::Component {
 public:
  engine::Ref<engine::Toggle> _BGMController;
  engine::Ref<engine::Text> _volumeValue;  // optional
  engine::Ref<engine::Slider> _volumeSlider;
  // The volume's caption, followed by the step.
  static constexpr const char* kVolumeLocalizationKey = "ShellVolume";

  void BGM_Volume_Setting();

 protected:
  void Start() override;

 private:
  void OnToggle(bool on);
  void OnSlider(float) { BGM_Volume_Setting(); }
};
