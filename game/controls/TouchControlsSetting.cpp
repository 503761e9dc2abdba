#include "game/controls/TouchControlsSetting.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

namespace Quorvane::Game::Controls {

TouchControlsSetting::Mode TouchControlsSetting::Current() {
  const std::string stored = engine::Preferences::Shared().GetString(kPreferenceKey, "Auto");
  if (stored == "On") return Mode::On;
  if (stored == "Off") return Mode::Off;
  if (stored != "Auto") {
    static std::string warned;
    if (warned != stored)
      engine::Log::Warning(std::string(kPreferenceKey) + ": \"" + stored + "\" is not Auto, On or Off; Auto is used");
    warned = stored;
  }
  return Mode::Auto;
}

void TouchControlsSetting::Set(Mode mode) { engine::Preferences::Shared().SetString(kPreferenceKey, NameOf(mode)); }

std::string TouchControlsSetting::NameOf(Mode mode) {
  switch (mode) {
    case Mode::On:
      return "On";
    case Mode::Off:
      return "Off";
    case Mode::Auto:
      break;
  }
  return "Auto";
}

}  // namespace Quorvane::Game::Controls
