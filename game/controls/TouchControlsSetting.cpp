/*
 * Reads and writes the touch controls preference as a Mode. Set stores the lower-case form of
 * NameOf, and Current lowers what it reads before comparing, so the two agree whatever the
 * capitals.
 */
#include "game/controls/TouchControlsSetting.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

namespace Quorvane::Game::Controls {

// Stored in lower case, as the settings screen writes it; a capitalised value (an older preference) reads
// the same.
TouchControlsSetting::Mode TouchControlsSetting::Current() {
  std::string stored = engine::Preferences::Shared().GetString(kPreferenceKey, "auto");
  // std::tolower is undefined for negative values other than EOF, hence the cast through unsigned
  // char.
  for (char& c : stored) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (stored == "on") return Mode::On;
  if (stored == "off") return Mode::Off;
  if (stored != "auto") {
    // Current runs every frame through TouchControls, so the last value complained about is
    // remembered: "yes" is logged once, and a change to "no" is logged again.
    static std::string warned;
    if (warned != stored)
      engine::Log::Warning(std::string(kPreferenceKey) + ": \"" + stored + "\" is not Auto, On or Off; Auto is used");
    warned = stored;
  }
  return Mode::Auto;
}

void TouchControlsSetting::Set(Mode mode) {
  std::string name = NameOf(mode);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  engine::Preferences::Shared().SetString(kPreferenceKey, name);
}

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
