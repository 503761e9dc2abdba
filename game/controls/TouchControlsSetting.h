#pragma once
#include <string>

namespace Quorvane::Game::Controls {

// Whether the on-screen stick and buttons show, kept in the preferences under "touchControls" (the
// settings screen's row): "auto" (the default) shows them on a touch screen or once a finger touched the
// screen; "on" shows them from the start on any device; "off" never. Either way they hide while a keyboard or gamepad
// is in use and come back at the next touch.
class TouchControlsSetting {
 public:
  enum class Mode { Auto, On, Off };
  static constexpr const char* kPreferenceKey = "touchControls";

  static Mode Current();  // an unknown stored value is logged once and read as Auto
  static void Set(Mode mode);
  static std::string NameOf(Mode mode);  // "Auto", "On", "Off", as the state dump shows it
};

}  // namespace Quorvane::Game::Controls
