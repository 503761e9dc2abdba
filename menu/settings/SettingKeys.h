#pragma once

namespace Quorvane::Menu::Settings {

// Preference keys of the settings kept across starts, beside those their own components name.
// Fullscreen or a window: "on" or "off"; absent, the window as the command line opens it.
inline constexpr const char* kFullscreenPreferenceKey = "fullscreen";
// The on-screen controls: "on", "off" or "auto" (shown on a touch screen); absent reads as "auto".
inline constexpr const char* kTouchControlsPreferenceKey = "touchControls";

}  // namespace Quorvane::Menu::Settings
