#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "utils/EnumGenerator.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Quorvane::Menu::Settings {

// Sound on or off: either arrow toggles it; the state is remembered under "sndState" as "On" or "Off" and
// sets the master volume to 1 or 0.
class SoundSettings : public engine::Component {
 public:
  enum class SoundState { On = 0, Off = 1 };
  static constexpr const char* kPreferenceKey = "sndState";

  engine::Ref<engine::Button> moveRightButton;
  engine::Ref<engine::Button> moveLeftButton;
  engine::Ref<engine::Text> textCurrentState;
  Utils::EnumGenerator<SoundState> soundEnumerator;
  SoundState currentSoundState = SoundState::On;

  // The stored state. Anything but exactly "On" or "Off" is logged and read as On.
  SoundState CurrentSoundState() const;
  void SetCurrentSoundState(SoundState state);
  void ChangeState();
  void SetStateText(SoundState state);
  static void SetAudioSettings(SoundState state);

  static std::string NameOf(SoundState state) { return state == SoundState::Off ? "Off" : "On"; }

 protected:
  void Awake() override;
};

}  // namespace Quorvane::Menu::Settings

template <>
struct Quorvane::Utils::EnumValues<Quorvane::Menu::Settings::SoundSettings::SoundState> {
  static std::vector<Quorvane::Menu::Settings::SoundSettings::SoundState> Get() {
    using S = Quorvane::Menu::Settings::SoundSettings::SoundState;
    return {S::On, S::Off};
  }
};
