/*
 * Toggles sound between two states and keeps the preference, master volume and label in step.
 * Awake restores the stored state, applies it and brings the generator into line. A press then
 * takes the generator's next value, not the opposite of currentSoundState, so calling
 * SetCurrentSoundState directly leaves the generator where it was.
 */
#include "menu/settings/SoundSettings.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Quorvane::Menu::Settings {

void SoundSettings::Awake() {
  soundEnumerator = Utils::EnumGenerator<SoundState>();
  currentSoundState = CurrentSoundState();
  SetStateText(currentSoundState);
  SetAudioSettings(currentSoundState);
  // With two states, a step either way gives the same result, so both arrows share one handler.
  if (moveRightButton) moveRightButton->onClick.AddListener(this, &SoundSettings::ChangeState);
  if (moveLeftButton) moveLeftButton->onClick.AddListener(this, &SoundSettings::ChangeState);
  // The generator's next value must be the other state.
  if (currentSoundState == SoundState::On) soundEnumerator.GetNext();
}

SoundSettings::SoundState SoundSettings::CurrentSoundState() const {
  // A missing preference reads as "On", so a first start has sound and logs no warning.
  const std::string stored = engine::Preferences::Shared().GetString(kPreferenceKey, "On");
  if (stored == "Off") return SoundState::Off;
  if (stored != "On") engine::Log::Warning("sndState: \"" + stored + "\" is neither On nor Off; sound stays on");
  return SoundState::On;
}

void SoundSettings::SetCurrentSoundState(SoundState state) {
  currentSoundState = state;
  engine::Preferences::Shared().SetString(kPreferenceKey, NameOf(state));
}

void SoundSettings::ChangeState() {
  SetCurrentSoundState(soundEnumerator.GetNext());
  SetAudioSettings(currentSoundState);
  SetStateText(currentSoundState);
}

void SoundSettings::SetStateText(SoundState state) {
  if (textCurrentState) textCurrentState->SetTextKey(NameOf(state));
}

void SoundSettings::SetAudioSettings(SoundState state) {
  engine::AudioListener::SetVolume(state == SoundState::Off ? 0.f : 1.f);
}

}  // namespace Quorvane::Menu::Settings
