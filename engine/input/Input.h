#pragma once
#include <string_view>

namespace engine {

// Cross-platform virtual input: named axes ("Horizontal", "Vertical") in -1..1 and named buttons ("Fire1",
// "Jump", "Flying", "Sprint", "Cancel"). Back ends (keyboard, gamepad, touch joystick, input scripts, tests)
// feed raw values; the game reads them. Edges (down/up) are computed once per frame at frame start.
class Input {
 public:
  // Smoothed like a keyboard axis: moves toward the raw value at 3 units/s, snapping through 0 on reversal.
  static float GetAxis(std::string_view axis);
  static float GetAxisRaw(std::string_view axis);
  static bool GetButton(std::string_view button);
  static bool GetButtonDown(std::string_view button);
  static bool GetButtonUp(std::string_view button);

  // Feeding side. A value set now is seen from the next frame start on. Several feeders can drive the same
  // axis or button at once (the keyboard and a script, say): each writes under its own source, an axis reads
  // the strongest value of all sources and a button is held while any source holds it.
  enum class Source { Script, Device, Touch };
  static constexpr int kSourceCount = 3;
  static void SetAxis(std::string_view axis, float value, Source source = Source::Script);
  static void SetButton(std::string_view button, bool held, Source source = Source::Script);
  static void PressButton(std::string_view button);  // held for exactly one frame
  static void Reset();

  // The kind of device the player used last, so texts can name the control as it stands on it. Back ends
  // set it on a key or mouse press, a gamepad button and a finger touching the screen.
  enum class Device { KeyboardMouse, Gamepad, Touch };
  static Device DeviceInUse();
  static void SetDeviceInUse(Device device);

  // Called by the input system at frame start with the real frame time.
  static void BeginFrame(float unscaledDeltaTime);
};

}  // namespace engine
