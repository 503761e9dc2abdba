/*
 * Fills the toggle and slider from the saved preferences, then passes changes on: the toggle fires
 * the manager's on or off event, while the slider goes through BGM_Volume_Setting, which saves the
 * step, redraws the caption and tells the manager.
 */
#include "publisher/Zev_MusicSetting.h"

#include <string>

#include "engine/platform/Localization.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "publisher/Zev_BgmManager.h"

void Zev_MusicSetting::Start() {
  if (!Zev_BgmManager::instance()) return;
  engine::Preferences& prefs = engine::Preferences::Shared();
  if (_BGMController) _BGMController->SetIsOnWithoutNotify(prefs.GetInt(Zev_BgmManager::BGM_TYPE, 1) == 1);
  if (_volumeSlider) {
    // The range is set before the value, so that a saved step such as 7 fits under the maximum
    // when it arrives.
    _volumeSlider->SetMaxValue(10);
    _volumeSlider->SetValueWithoutNotify(
        static_cast<float>(prefs.GetInt(Zev_BgmManager::BGM_VOLUME_TYPE, Zev_BgmManager::kDefaultVolumeStep)));
    _volumeSlider->onValueChanged.AddListener(this, &Zev_MusicSetting::OnSlider);
  }
  if (_BGMController) _BGMController->onValueChanged.AddListener(this, &Zev_MusicSetting::OnToggle);
  // The silent set above fires no event, so this call brings the caption and the manager in line
  // with the slider.
  BGM_Volume_Setting();
}

void Zev_MusicSetting::OnToggle(bool on) {
  if (on)
    Zev_BgmManager::BGM_ON.Invoke();
  else
    Zev_BgmManager::BGM_OFF.Invoke();
}

void Zev_MusicSetting::BGM_Volume_Setting() {
  Zev_BgmManager* music = Zev_BgmManager::instance();
  if (!music || !_volumeSlider) return;
  // The cast drops a fraction: 7.9 counts as step 7.
  int value = static_cast<int>(_volumeSlider->value());
  engine::Preferences::Shared().SetInt(Zev_BgmManager::BGM_VOLUME_TYPE, value);
  if (_volumeValue)
    _volumeValue->SetLocalized(
        [value] { return engine::Localization::Shared().Get(kVolumeLocalizationKey) + std::to_string(value); });
  music->SetVolumeStep(value);
}
